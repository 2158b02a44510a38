// The host's state and thread pinning on POSIX systems.
#if defined(__linux__)
#include <sched.h>
#endif

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/host_state.h"

namespace zorvik {
namespace platform {

// Tells the CPUs the calling thread may run on and pins threads through sched_setaffinity, on
// Linux alone; elsewhere pinning reports false and placement true with nothing done.
// PinThreadToCpu and PlaceTeamThread share PinTo, which checks a CPU against the set that
// StartingCpus keeps from its first call. That set must be read before the first pin, as a later
// reading would show the narrowed mask.
HostState CurrentHostState() {
#if defined(__linux__)
  HostState state = ReadLinuxHostState("");
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    state.allowedCpus = static_cast<unsigned>(CPU_COUNT(&set));
  }
  return state;
#else
  return {};
#endif
}

#if defined(__linux__)
namespace {

// The calling thread's CPUs the first time this runs, which PinThreadToCpu
// makes happen before it pins; empty when the system does not tell.
const std::optional<cpu_set_t>& StartingCpus() {
  static const std::optional<cpu_set_t> cpus = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? std::optional<cpu_set_t>(set)
                                                        : std::nullopt;
  }();
  return cpus;
}

bool PinTo(unsigned cpu) {
  // The range check stands on its own because StartedWithCpu accepts every number when the
  // starting set is unknown. Its call also fills StartingCpus before the mask changes below.
  if (cpu >= CPU_SETSIZE || !StartedWithCpu(cpu)) {
    return false;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof(set), &set) == 0;
}

}  // namespace
#endif

bool StartedWithCpu(unsigned cpu) {
#if defined(__linux__)
  const std::optional<cpu_set_t>& cpus = StartingCpus();
  return !cpus || (cpu < CPU_SETSIZE && CPU_ISSET(cpu, &*cpus));
#else
  (void)cpu;
  return true;
#endif
}

unsigned StartingCpuCount() {
#if defined(__linux__)
  const std::optional<cpu_set_t>& cpus = StartingCpus();
  return cpus ? static_cast<unsigned>(CPU_COUNT(&*cpus)) : 0;
#else
  return 0;
#endif
}

bool PinThreadToCpu(unsigned cpu) {
#if defined(__linux__)
  if (!PinTo(cpu)) {
    return false;
  }
  // Noted after the pin succeeds, so a refused CPU leaves no record.
  NotePinnedCpu(cpu);
  return true;
#else
  (void)cpu;
  return false;
#endif
}

bool PlaceTeamThread(int index) {
#if defined(__linux__)
  const std::vector<unsigned> cpus = TeamCpus();
  if (index >= 0 && static_cast<std::size_t>(index) < cpus.size()) {
    return PinTo(cpus[static_cast<std::size_t>(index)]);
  }
  const std::optional<cpu_set_t>& starting = StartingCpus();
  const std::optional<unsigned> pinned = PinnedCpu();
  if (!pinned || !starting) {
    return true;
  }
  cpu_set_t others = *starting;
  // An empty mask would be refused, so a sole CPU is kept: {0,1,2} with 1 pinned becomes {0,2},
  // while {1} stays {1}.
  if (CPU_COUNT(&others) > 1) {
    CPU_CLR(*pinned, &others);
  }
  return sched_setaffinity(0, sizeof(others), &others) == 0;
#else
  (void)index;
  return true;
#endif
}

}  // namespace platform
}  // namespace zorvik
