// Output targets, unique files and atomic replacement on Windows.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/last_error_windows.h"

namespace zorvik {
namespace platform {

namespace {

// A twin's name keeps at most this many characters of the target's name, so
// that with its suffix it stays within the limit of 255.
constexpr std::size_t kMostNameBytesKept = 200;

// A handle that asks for no access, enough to tell what a path is.
HANDLE OpenToLookAt(const std::string& path) {
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& information) {
  const HANDLE file = OpenToLookAt(path);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

bool LookAt(const std::string& path, FileTarget& target, std::string& error) {
  target = FileTarget{};
  target.path = path;
  const HANDLE file = OpenToLookAt(path);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      return true;
    }
    error = ErrorText(code);
    return false;
  }
  const DWORD type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (type != FILE_TYPE_DISK) {
    target.kind = FileKind::Stream;  // NUL, CON, a pipe
  } else if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    target.kind = FileKind::Directory;
  } else {
    target.kind = FileKind::Regular;
  }
  return true;
}

bool MayWrite(const std::string& path, std::string& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    error = ErrorText(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

bool SameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION one{};
  BY_HANDLE_FILE_INFORMATION two{};
  return IdentityOf(first, one) && IdentityOf(second, two) &&
         one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
         one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

bool IsThisProgram(const std::string& path) {
  char program[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
  return length != 0 && length != MAX_PATH && SameFile(path, std::string(program, length));
}

std::string CreateFileBeside(const std::string& path, std::string& error) {
  const std::size_t separator = path.find_last_of("/\\:");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  const std::string stem = path.substr(0, nameStart) + path.substr(nameStart, kMostNameBytesKept);
  // CREATE_NEW fails on a name that exists, so each attempt is unique.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        stem + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return name;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      break;
    }
  }
  error = LastErrorText();
  return "";
}

bool WriteToFile(const std::string& path, const std::string& text, bool append,
                 std::string& error) {
  const HANDLE file = CreateFileA(
      path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, append ? OPEN_EXISTING : TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    // WriteFile takes at most a DWORD's count at a time.
    const std::string_view rest = std::string_view(text).substr(written, 0x40000000U);
    DWORD count = 0;
    if (WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &count, nullptr) == 0 ||
        count == 0) {
      error = LastErrorText();
      CloseHandle(file);
      return false;
    }
    written += count;
  }
  if (CloseHandle(file) == 0) {
    error = LastErrorText();
    return false;
  }
  return true;
}

// Windows keeps no POSIX permission bits; a replaced file gets the attributes
// of a new one.
void SetMode(const std::string& path, unsigned mode) {
  (void)path;
  (void)mode;
}

std::string CreateTemporaryFile(std::string& error) {
  char directory[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof directory, directory);
  if (length == 0 || length > MAX_PATH) {
    error = "no directory for temporary files: " + LastErrorText();
    return "";
  }
  // The user's temporary directory is the user's own.
  return CreateFileBeside(std::string(directory, length) + "zorvik", error);
}

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
    error = LastErrorText();
    return false;
  }
  return true;
}

// Windows gives a process without standard handles nothing that a later file
// could take over, so there is nothing to do.
void OpenClosedStandardDescriptors() {}

}  // namespace platform
}  // namespace zorvik
