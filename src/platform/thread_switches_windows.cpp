// Windows keeps a thread's context switches only for its performance
// counters and tracing, nothing a thread reads of itself in a call: no counts.
#include "platform/thread_switches.h"

namespace zorvik {
namespace platform {

std::optional<ThreadSwitches> ReadThreadSwitches() noexcept { return std::nullopt; }

const char* ThreadSwitchesSource() noexcept { return "none"; }

}  // namespace platform
}  // namespace zorvik
