// The host's state and thread pinning on Windows: the CPUs the thread may run
// on; governor, boost, load and frequency have no call that tells them simply,
// so they stay unknown.
#include <windows.h>

#include <bitset>
#include <cstddef>
#include <vector>

#include "platform/host_state.h"

namespace zorvik {
namespace platform {

HostState CurrentHostState() {
  HostState state;
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0) {
    state.allowedCpus = static_cast<unsigned>(std::bitset<64>(process).count());
  }
  return state;
}

namespace {

// The process's CPUs, which pinning a thread leaves as they are; 0 when the
// system does not tell.
DWORD_PTR ProcessCpus() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  return GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 ? process : 0;
}

bool PinTo(unsigned cpu) {
  return cpu < sizeof(DWORD_PTR) * 8 && StartedWithCpu(cpu) &&
         SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << cpu) != 0;
}

}  // namespace

bool StartedWithCpu(unsigned cpu) {
  const DWORD_PTR cpus = ProcessCpus();
  return cpus == 0 || (cpu < sizeof(DWORD_PTR) * 8 && (cpus & (DWORD_PTR{1} << cpu)) != 0);
}

unsigned StartingCpuCount() {
  return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(ProcessCpus()).count());
}

bool PinThreadToCpu(unsigned cpu) {
  if (!PinTo(cpu)) {
    return false;
  }
  NotePinnedCpu(cpu);
  return true;
}

bool PlaceTeamThread(int index) {
  const std::vector<unsigned> cpus = TeamCpus();
  if (index >= 0 && static_cast<std::size_t>(index) < cpus.size()) {
    return PinTo(cpus[static_cast<std::size_t>(index)]);
  }
  const DWORD_PTR process = ProcessCpus();
  const std::optional<unsigned> pinned = PinnedCpu();
  if (!pinned || process == 0) {
    return true;
  }
  const DWORD_PTR others = process & ~(DWORD_PTR{1} << *pinned);
  return SetThreadAffinityMask(GetCurrentThread(), others != 0 ? others : process) != 0;
}

}  // namespace platform
}  // namespace zorvik
