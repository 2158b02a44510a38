// Unique files and atomic replacement on Windows.
#include <windows.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/last_error_windows.h"

namespace zorvik {
namespace platform {

std::string CreateFileBeside(const std::string& path, std::string& error) {
  // CREATE_NEW fails on a name that exists, so each attempt is unique.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        path + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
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
