// The clock on POSIX systems: CLOCK_MONOTONIC, in its own nanoseconds.
#include <ctime>

#include "platform/clock.h"

namespace zorvik {

std::uint64_t NowNanoseconds() {
  timespec now{};
  // CLOCK_MONOTONIC is always present on POSIX systems, so the call cannot fail.
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000U +
         static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace zorvik
