// The host's state and thread pinning on Windows: the CPUs the thread may run
// on; governor, boost, load and frequency have no call that tells them simply,
// so they stay unknown.
#include <windows.h>

#include <bitset>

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

bool PinThreadToCpu(unsigned cpu) {
  if (cpu >= sizeof(DWORD_PTR) * 8) {
    return false;
  }
  if (SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << cpu) == 0) {
    return false;
  }
  NotePinnedCpu(cpu);
  return true;
}

}  // namespace platform
}  // namespace zorvik
