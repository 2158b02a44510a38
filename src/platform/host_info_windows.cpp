// Host name, executable path and local time on Windows.
#include <windows.h>

#include <ctime>

#include "platform/host_info.h"

namespace zorvik {
namespace platform {

std::string HostName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size)) {
    return "";
  }
  return std::string(name, size);
}

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path that fills the buffer has been cut short.
  if (length == 0 || length == MAX_PATH) {
    return "";
  }
  return std::string(path, length);
}

bool LocalTimeNow(std::tm& local) {
  const std::time_t now = std::time(nullptr);
  return localtime_s(&local, &now) == 0;
}

}  // namespace platform
}  // namespace zorvik
