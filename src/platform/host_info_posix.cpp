// Host name, executable path and local time on POSIX systems.
#include <unistd.h>

#include <array>
#include <climits>
#include <ctime>

#include "platform/host_info.h"

namespace zorvik {
namespace platform {

std::string HostName() {
  std::array<char, 256> name{};
  // A name that does not fit may come back unterminated: the last byte stays 0.
  if (gethostname(name.data(), name.size() - 1) != 0) {
    return "";
  }
  return {name.data()};
}

std::string ExecutablePath() {
#if defined(__linux__)
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length > 0 && static_cast<std::size_t>(length) < path.size()) {
    return {path.data(), static_cast<std::size_t>(length)};
  }
#endif
  return "";
}

bool LocalTimeNow(std::tm& local) {
  const std::time_t now = std::time(nullptr);
  return localtime_r(&now, &local) != nullptr;
}

}  // namespace platform
}  // namespace zorvik
