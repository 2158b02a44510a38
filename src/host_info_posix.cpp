// Host name, executable path and local time on POSIX systems.
#include <unistd.h>

#include <climits>
#include <ctime>

#include "host_info.h"

namespace zorvik {
namespace report {

std::string HostName() {
  char name[256] = {};
  // A name that does not fit may come back unterminated: the last byte stays 0.
  if (gethostname(name, sizeof name - 1) != 0) {
    return "";
  }
  return name;
}

std::string ExecutablePath() {
#if defined(__linux__)
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length > 0 && static_cast<std::size_t>(length) < sizeof path) {
    return std::string(path, static_cast<std::size_t>(length));
  }
#endif
  return "";
}

bool LocalTimeNow(std::tm& local) {
  const std::time_t now = std::time(nullptr);
  return localtime_r(&now, &local) != nullptr;
}

}  // namespace report
}  // namespace zorvik
