// The process's CPU time on POSIX systems: CLOCK_PROCESS_CPUTIME_ID.
#include <ctime>

#include "platform/cpu_time.h"

namespace zorvik {
namespace platform {

std::uint64_t ProcessCpuNanoseconds() noexcept {
  timespec used{};
  // Linux and the BSDs always have this clock; should it fail, the reading is
  // 0 and every sample's CPU time reads 0.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(used.tv_sec) * 1000000000U +
         static_cast<std::uint64_t>(used.tv_nsec);
}

}  // namespace platform
}  // namespace zorvik
