// CPUInfo::Get: what this host tells about its processors. Linux's files give
// the frequency, the governor and the caches; elsewhere only the processor
// count (and, on POSIX systems, the load average) is known.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace benchmark {

namespace {

const std::string kCpu0 = "/sys/devices/system/cpu/cpu0/";

bool ReadWord(const std::string& path, std::string& word) {
  std::ifstream file(path);
  return static_cast<bool>(file >> word);
}

// "32K" or "8M" in bytes; 0 when unreadable.
int CacheBytes(const std::string& text) {
  std::istringstream in(text);
  int size = 0;
  char unit = 0;
  if (!(in >> size)) {
    return 0;
  }
  if (in >> unit) {
    size *= unit == 'M' ? 1024 * 1024 : unit == 'K' ? 1024 : 1;
  }
  return size;
}

// The processors of a list such as "0-3,8".
int CountListed(const std::string& list) {
  int count = 0;
  std::istringstream in(list);
  std::string part;
  while (std::getline(in, part, ',')) {
    const std::size_t dash = part.find('-');
    count += dash == std::string::npos
                 ? 1
                 : std::atoi(part.substr(dash + 1).c_str()) - std::atoi(part.c_str()) + 1;
  }
  return count;
}

}  // namespace

CPUInfo::CPUInfo() : num_cpus(1), scaling(UNKNOWN), cycles_per_second(0.0) {
  const unsigned cpus = std::thread::hardware_concurrency();
  num_cpus = cpus == 0 ? 1 : static_cast<int>(cpus);
  std::string word;
  if (ReadWord(kCpu0 + "cpufreq/scaling_governor", word)) {
    scaling = word == "performance" ? DISABLED : ENABLED;
  }
  if (ReadWord(kCpu0 + "cpufreq/cpuinfo_max_freq", word)) {
    cycles_per_second = std::atof(word.c_str()) * 1e3;  // kHz
  }
  for (int index = 0;; ++index) {
    const std::string cache = kCpu0 + "cache/index" + std::to_string(index) + "/";
    CacheInfo info{"", 0, 0, 0};
    std::string level;
    std::string size;
    std::string shared;
    if (!ReadWord(cache + "type", info.type) || !ReadWord(cache + "level", level) ||
        !ReadWord(cache + "size", size)) {
      break;
    }
    info.level = std::atoi(level.c_str());
    info.size = CacheBytes(size);
    info.num_sharing = ReadWord(cache + "shared_cpu_list", shared) ? CountListed(shared) : 0;
    caches.push_back(info);
  }
#if !defined(_WIN32)
  std::array<double, 3> loads{};
  const int got = getloadavg(loads.data(), static_cast<int>(loads.size()));
  for (int i = 0; i < got; ++i) {
    load_avg.push_back(loads.at(static_cast<std::size_t>(i)));
  }
#endif
}

const CPUInfo& CPUInfo::Get() {
  static const CPUInfo info;
  return info;
}

}  // namespace benchmark
