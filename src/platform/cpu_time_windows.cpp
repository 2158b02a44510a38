// The process's CPU time on Windows: GetProcessTimes, in 100 ns units.
#include <windows.h>

#include "platform/cpu_time.h"

namespace zorvik {
namespace platform {

namespace {

std::uint64_t HundredsOfNanoseconds(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32U) | time.dwLowDateTime;
}

}  // namespace

std::uint64_t ProcessCpuNanoseconds() noexcept {
  FILETIME creation;
  FILETIME exit;
  FILETIME kernel;
  FILETIME user;
  if (GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user) == 0) {
    return 0;
  }
  return (HundredsOfNanoseconds(kernel) + HundredsOfNanoseconds(user)) * 100U;
}

}  // namespace platform
}  // namespace zorvik
