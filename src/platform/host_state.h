// What the host's state says about how noisy a measurement will be: the
// frequency governor, boost, load, a hypervisor, the CPUs the thread may use.
#ifndef ZORVIK_SRC_PLATFORM_HOST_STATE_H
#define ZORVIK_SRC_PLATFORM_HOST_STATE_H

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zorvik {
namespace platform {

struct CpuCache {
  std::string type;  // "Data", "Instruction", "Unified"
  int level = 0;
  long long bytes = 0;
  // How many CPUs share one such cache.
  int sharing = 0;
};

// Each field is empty where the machine does not tell: nothing is guessed.
struct HostState {
  // The first CPU's frequency governor ("performance", "powersave", ...).
  std::optional<std::string> governor;
  std::optional<bool> boost;
  // The current frequency of each CPU, in MHz, as the kernel last saw it.
  std::vector<double> mhzPerCpu;
  std::optional<std::array<double, 3>> loadAverage;
  // Whether the CPU says it runs under a hypervisor.
  std::optional<bool> virtualMachine;
  // The CPUs the measuring thread may run on; 1 when it is pinned.
  std::optional<unsigned> allowedCpus;
  std::vector<CpuCache> caches;
};

// The state as Linux's files under `root` tell it ("/" for this machine):
// sys/devices/system/cpu/cpu0/cpufreq/scaling_governor,
// sys/devices/system/cpu/cpufreq/boost, proc/cpuinfo's "cpu MHz" and
// "hypervisor" flag, proc/loadavg and sys/devices/system/cpu/cpu0/cache.
// Files that are missing or unreadable leave their fields empty.
[[nodiscard]] HostState ReadLinuxHostState(const std::string& root);

// This machine's state, with the measuring thread's CPUs; on Windows only
// what its calls tell (the CPUs and the frequency have no files there).
[[nodiscard]] HostState CurrentHostState();

// Pins the calling thread to one CPU; false when the system refuses, or when
// the CPU is not among those the process started with (StartedWithCpu).
[[nodiscard]] bool PinThreadToCpu(unsigned cpu);
// Whether `cpu` is among the CPUs the process may use as it started, before
// any pinning (taskset's, say); true where the system does not tell.
[[nodiscard]] bool StartedWithCpu(unsigned cpu);
// How many CPUs the process may use as it started; 0 where the system does
// not tell.
[[nodiscard]] unsigned StartingCpuCount();
// The CPUs of a threaded entry's threads, thread 0 (the measuring thread)
// first, as --affinity listed them; empty when it listed fewer than two.
void SetTeamCpus(const std::vector<unsigned>& cpus);
[[nodiscard]] std::vector<unsigned> TeamCpus();
// Places the calling thread, thread `index` of a team: on TeamCpus()[index]
// when the list has it; otherwise, when the measuring thread was pinned, back
// on the CPUs the process started with but the measuring thread's (unless
// that is the only one), which the pinned thread's new threads would not get
// by themselves. False when the system refuses.
bool PlaceTeamThread(int index);
// The CPU that PinThreadToCpu last pinned a thread to; empty before.
[[nodiscard]] std::optional<unsigned> PinnedCpu();
void NotePinnedCpu(unsigned cpu);

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_HOST_STATE_H
