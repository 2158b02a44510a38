// The host's state and thread pinning on POSIX systems.
#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/host_state.h"

namespace zorvik {
namespace platform {

HostState CurrentHostState() {
#if defined(__linux__)
  // The empty root makes the paths begin at /sys and /proc.
  HostState state = ReadLinuxHostState("");
  cpu_set_t set;
  CPU_ZERO(&set);
  // Process id 0 means the calling thread, so this must run on the measuring thread, after any
  // pinning, for the count to be 1.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    state.allowedCpus = static_cast<unsigned>(CPU_COUNT(&set));
  }
  return state;
#else
  return {};
#endif
}

bool PinThreadToCpu(unsigned cpu) {
#if defined(__linux__)
  if (cpu >= CPU_SETSIZE) {
    return false;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof(set), &set) != 0) {
    return false;
  }
  // Noted only once the kernel has accepted, so a refused CPU leaves the earlier note in place.
  NotePinnedCpu(cpu);
  return true;
#else
  (void)cpu;
  return false;
#endif
}

}  // namespace platform
}  // namespace zorvik
