// Unique files, atomic replacement and the standard descriptors on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace zorvik {
namespace platform {

std::string CreateFileBeside(const std::string& path, std::string& error) {
  std::string name = path + ".tmp-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int descriptor = mkstemp(buffer.data());
  if (descriptor < 0) {
    error = std::strerror(errno);
    return "";
  }
  // mkstemp makes the file private; the result gets the mode of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  (void)fchmod(descriptor, 0666 & ~mask);
  close(descriptor);
  return {buffer.data()};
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
    error = std::strerror(errno);
    return false;
  }
  return true;
}

void OpenClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    // fcntl and open are variadic in POSIX's own interface.
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {  // NOLINT(*-pro-type-vararg)
      // open returns the lowest free descriptor, which is this one.
      const int opened = open("/dev/null", O_RDWR);  // NOLINT(*-pro-type-vararg)
      if (opened >= 0 && opened != descriptor) {
        close(opened);
      }
    }
  }
}

}  // namespace platform
}  // namespace zorvik
