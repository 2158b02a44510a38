// Output targets, unique files, atomic replacement and the standard
// descriptors on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace zorvik {
namespace platform {

namespace {

// The most links followed in a row, as the system's own limit on Linux.
constexpr int kMostLinks = 40;

// A twin's name keeps at most this many bytes of the target's name, so that
// with its suffix it stays within the usual limit of 255.
constexpr std::size_t kMostNameBytesKept = 200;

bool SameAs(const struct stat& file, int descriptor) {
  struct stat open {};
  return fstat(descriptor, &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino;
}

std::string ReasonOf(int number) { return std::strerror(number); }

}  // namespace

bool LookAt(const std::string& path, FileTarget& target, std::string& error) {
  target = FileTarget{};
  target.path = path;
  struct stat file {};
  if (stat(path.c_str(), &file) == 0) {
    if (S_ISDIR(file.st_mode)) {
      target.kind = FileKind::Directory;
    } else if (!S_ISREG(file.st_mode)) {
      target.kind = FileKind::Stream;
    } else {
      target.kind = FileKind::Regular;
      target.mode = file.st_mode & 07777U;
      target.standardStream = SameAs(file, STDOUT_FILENO) || SameAs(file, STDERR_FILENO);
      // realpath allocates a result of any length.
      const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                             &std::free);
      if (!target.standardStream && real != nullptr) {
        target.path = real.get();
      }
    }
    return true;
  }
  if (errno != ENOENT) {
    error = ReasonOf(errno);
    return false;
  }
  // Nothing there: a link to nothing is followed to where its file would be.
  for (int link = 0; link < kMostLinks; ++link) {
    struct stat entry {};
    if (lstat(target.path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
      return true;
    }
    std::vector<char> text(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) +
                           1);
    const ssize_t length = readlink(target.path.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
      error = ReasonOf(length < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    const std::string destination(text.data(), static_cast<std::size_t>(length));
    const std::size_t slash = target.path.rfind('/');
    target.path = destination.front() == '/' || slash == std::string::npos
                      ? destination
                      : target.path.substr(0, slash + 1) + destination;
  }
  error = ReasonOf(ELOOP);
  return false;
}

bool MayWrite(const std::string& path, std::string& error) {
  if (access(path.c_str(), W_OK) != 0) {
    error = ReasonOf(errno);
    return false;
  }
  return true;
}

bool SameFile(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat two {};
  return stat(first.c_str(), &one) == 0 && stat(second.c_str(), &two) == 0 &&
         one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

bool IsThisProgram(const std::string& path) {
#if defined(__linux__)
  return SameFile(path, "/proc/self/exe");
#else
  (void)path;
  return false;
#endif
}

std::string CreateFileBeside(const std::string& path, std::string& error) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string name = path.substr(nameStart, kMostNameBytesKept);
  const std::string twin = path.substr(0, nameStart) + name + ".tmp-XXXXXX";
  std::vector<char> buffer(twin.begin(), twin.end());
  buffer.push_back('\0');
  const int descriptor = mkstemp(buffer.data());
  if (descriptor < 0) {
    error = ReasonOf(errno);
    return "";
  }
  // mkstemp makes the file private; the result gets the mode of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  (void)fchmod(descriptor, 0666 & ~mask);
  close(descriptor);
  return {buffer.data()};
}

bool WriteToFile(const std::string& path, const std::string& text, bool append,
                 std::string& error) {
  // open is variadic in POSIX's own interface.
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));  // NOLINT
  if (descriptor < 0) {
    error = ReasonOf(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const std::string_view rest = std::string_view(text).substr(written);
    const ssize_t count = write(descriptor, rest.data(), rest.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      error = ReasonOf(count < 0 ? errno : EIO);
      close(descriptor);
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  // Some file systems report a full disk only when the file is closed.
  if (close(descriptor) != 0 && errno != EINTR) {
    error = ReasonOf(errno);
    return false;
  }
  return true;
}

void SetMode(const std::string& path, unsigned mode) {
  (void)chmod(path.c_str(), static_cast<mode_t>(mode));
}

std::string CreateTemporaryFile(std::string& error) {
  const char* directory = std::getenv("TMPDIR");
  std::string name = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
                     "/zorvik-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int descriptor = mkstemp(buffer.data());  // mode 0600
  if (descriptor < 0) {
    error = name + ": " + std::strerror(errno);
    return "";
  }
  close(descriptor);
  return {buffer.data()};
}

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = ReasonOf(errno);
    return false;
  }
  return true;
}

void OpenClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    // fcntl and open are variadic in POSIX's own interface.
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {  // NOLINT(*-pro-type-vararg)
      // A closed standard output stays one that cannot be written, so that
      // what goes there is not lost unseen: every write to /dev/full fails.
      int opened = descriptor == STDOUT_FILENO ? open("/dev/full", O_WRONLY)  // NOLINT(*-vararg)
                                               : -1;
      // open returns the lowest free descriptor, which is this one.
      if (opened < 0) {
        opened = open("/dev/null", O_RDWR);  // NOLINT(*-pro-type-vararg)
      }
      if (opened >= 0 && opened != descriptor) {
        close(opened);
      }
    }
  }
}

}  // namespace platform
}  // namespace zorvik
