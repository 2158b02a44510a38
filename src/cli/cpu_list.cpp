// --affinity's list of CPUs.
#include "cli/cpu_list.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace zorvik {
namespace cli {

namespace {

// Turns the text of a CPU list into numbers and back. ParseCpuList cuts the text at commas, has
// ParseCpu read both ends of an item, and gathers the CPUs in a vector of its own that replaces
// the caller's once the whole text has passed.
constexpr unsigned kMostCpu = 1023;

bool ParseCpu(std::string_view text, unsigned& cpu) {
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, cpu);
  // from_chars takes no plus sign or blank and may stop early, so `ptr` must reach the end: "3x"
  // fails.
  return !text.empty() && result.ec == std::errc() && result.ptr == end && cpu <= kMostCpu;
}

}  // namespace

bool ParseCpuList(std::string_view text, std::vector<unsigned>& cpus) {
  std::vector<unsigned> read;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    unsigned low = 0;
    unsigned high = 0;
    // Without a dash both ends read the same text, so "3" is the range 3 to 3.
    if (!ParseCpu(item.substr(0, dash), low) ||
        !ParseCpu(dash == std::string_view::npos ? item.substr(0, dash) : item.substr(dash + 1),
                  high) ||
        high < low) {
      return false;
    }
    for (unsigned cpu = low; cpu <= high; ++cpu) {
      if (std::find(read.begin(), read.end(), cpu) != read.end()) {
        return false;
      }
      read.push_back(cpu);
    }
    if (comma == std::string_view::npos) {
      break;
    }
    // A trailing comma leaves empty text, which the next pass rejects.
    text.remove_prefix(comma + 1);
  }
  cpus = std::move(read);
  return true;
}

std::string CpuListText(const std::vector<unsigned>& cpus) {
  std::string text;
  for (const unsigned cpu : cpus) {
    text += (text.empty() ? "" : ",") + std::to_string(cpu);
  }
  return text;
}

}  // namespace cli
}  // namespace zorvik
