// Switches on POSIX systems other than Linux: the whole process's, from
// getrusage(RUSAGE_SELF), which has no per-thread figure there; no migrations.
#include <sys/resource.h>

#include "platform/thread_switches.h"

namespace zorvik {
namespace platform {

std::optional<ThreadSwitches> ReadThreadSwitches() noexcept {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) {
    return std::nullopt;
  }
  ThreadSwitches switches;
  // Some C libraries declare each field in a union with a twin.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
  switches.involuntary = static_cast<std::uint64_t>(usage.ru_nivcsw);
  switches.voluntary = static_cast<std::uint64_t>(usage.ru_nvcsw);
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
  return switches;
}

const char* ThreadSwitchesSource() noexcept { return "getrusage"; }

}  // namespace platform
}  // namespace zorvik
