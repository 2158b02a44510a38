// The host's state read from Linux's /proc and /sys files under a root.
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/host_state.h"

namespace zorvik {
namespace platform {

namespace {

// Turns the one-line and multi-line text files under a root into a HostState, and keeps the pinned
// CPU and the team's CPU list for the whole process. ReadLinuxHostState takes single values
// through FirstLine, whose nullopt for an unopened or empty file leaves the field unset, and scans
// cpuinfo line by line. The two process-wide values live in function-local statics, created on
// first use.
std::optional<std::string> FirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) {
    return std::nullopt;
  }
  return line;
}

// "0-14", "0,2,4-7": how many CPUs the list names.
int CountCpuList(const std::string& list) {
  int count = 0;
  std::stringstream parts(list);
  std::string part;
  while (std::getline(parts, part, ',')) {
    const std::size_t dash = part.find('-');
    if (part.empty()) {
      continue;
    }
    // atoi stops at the dash, so "4-7" gives 7 - 4 + 1 = 4, and "0,2,4-7" gives 1 + 1 + 4 = 6.
    count += dash == std::string::npos
                 ? 1
                 : std::atoi(part.substr(dash + 1).c_str()) - std::atoi(part.c_str()) + 1;
  }
  return count;
}

// "48K", "32768K", "1M": bytes.
long long CacheBytes(const std::string& size) {
  const long long number = std::atoll(size.c_str());
  // back() must not be called on an empty string, so a space stands in and leads to the default
  // case. "48K" gives 49152.
  switch (size.empty() ? ' ' : size.back()) {
    case 'K':
      return number * 1024;
    case 'M':
      return number * 1024 * 1024;
    default:
      return number;
  }
}

}  // namespace

namespace {

std::optional<unsigned>& Pinned() {
  static std::optional<unsigned> cpu;
  return cpu;
}

struct Team {
  std::mutex lock;
  std::vector<unsigned> cpus;
};

Team& TheTeam() {
  static Team team;
  return team;
}

}  // namespace

std::optional<unsigned> PinnedCpu() { return Pinned(); }

void NotePinnedCpu(unsigned cpu) { Pinned() = cpu; }

void SetTeamCpus(const std::vector<unsigned>& cpus) {
  Team& team = TheTeam();
  const std::lock_guard<std::mutex> guard(team.lock);
  // A list of one CPU is stored as empty, so it also clears an earlier list.
  team.cpus = cpus.size() > 1 ? cpus : std::vector<unsigned>();
}

std::vector<unsigned> TeamCpus() {
  Team& team = TheTeam();
  const std::lock_guard<std::mutex> guard(team.lock);
  // The copy is made while the lock is held, so the caller's list is unaffected by a later
  // SetTeamCpus.
  return team.cpus;
}

HostState ReadLinuxHostState(const std::string& root) {
  HostState state;
  const std::string cpu = root + "/sys/devices/system/cpu/";
  state.governor = FirstLine(cpu + "cpu0/cpufreq/scaling_governor");
  if (const auto boost = FirstLine(cpu + "cpufreq/boost")) {
    state.boost = *boost == "1";
  }
  if (std::ifstream cpuinfo(root + "/proc/cpuinfo"); cpuinfo) {
    bool flags = false;
    bool hypervisor = false;
    std::string line;
    while (std::getline(cpuinfo, line)) {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) {
        continue;
      }
      // Drops the padding before the colon, so "cpu MHz\t\t: 2400" yields the key "cpu MHz".
      const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
      if (key == "cpu MHz") {
        state.mhzPerCpu.push_back(std::atof(line.substr(colon + 1).c_str()));
      } else if (key == "flags") {
        flags = true;
        // The added space lets the flag match as the last word too; the spaces around it rule out
        // longer names.
        hypervisor = hypervisor || (line + " ").find(" hypervisor ") != std::string::npos;
      }
    }
    // Without a flags line the answer stays empty instead of false.
    if (flags) {
      state.virtualMachine = hypervisor;
    }
  }
  if (const auto load = FirstLine(root + "/proc/loadavg")) {
    std::istringstream fields(*load);
    std::array<double, 3> averages{};
    if (fields >> averages[0] >> averages[1] >> averages[2]) {
      state.loadAverage = averages;
    }
  }
  for (int index = 0;; ++index) {
    const std::string cache = cpu + "cpu0/cache/index" + std::to_string(index) + "/";
    const auto level = FirstLine(cache + "level");
    const auto type = FirstLine(cache + "type");
    const auto size = FirstLine(cache + "size");
    // The first index lacking any of these three ends the list; a missing shared_cpu_list only
    // makes sharing 1.
    if (!level || !type || !size) {
      break;
    }
    const auto shared = FirstLine(cache + "shared_cpu_list");
    state.caches.push_back(
        {*type, std::atoi(level->c_str()), CacheBytes(*size), shared ? CountCpuList(*shared) : 1});
  }
  return state;
}

}  // namespace platform
}  // namespace zorvik
