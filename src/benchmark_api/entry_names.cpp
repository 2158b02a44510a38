// Entry names: the family's name, its arguments, then the settings that tell
// two entries of one function apart, each part after a '/'.
#include "benchmark_api/entry_names.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "benchmark_api/family_access.h"

namespace benchmark {
namespace internal {

namespace {

// Seconds as the names write them: three decimals.
std::string Seconds(double seconds) {
  std::ostringstream text;
  // A new stream starts with the global locale, which may write a decimal comma; the classic one
  // keeps "0.500" the same in every name.
  text.imbue(std::locale::classic());
  // Rounds as well as pads: 0.5 becomes "0.500", and 0.0001 becomes "0.000" although NameOf saw a
  // setting other than zero.
  text << std::fixed << std::setprecision(3) << seconds;
  return text.str();
}

// Puts the '/' only between parts, so an empty name gains no leading slash and an empty part
// leaves no double one.
void Append(std::string& name, const std::string& part) {
  if (part.empty()) {
    return;
  }
  if (!name.empty()) {
    name += '/';
  }
  name += part;
}

std::string NameOf(const Benchmark& family, const std::vector<std::int64_t>& args) {
  using Access = FamilyAccess;
  std::string name = Access::Name(family);
  const std::vector<std::string>& argNames = Access::ArgNames(family);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An argument without a name of its own is written bare: names {"n"} and arguments {8, 64}
    // give "BM_x/n:8/64".
    const std::string prefix =
        i < argNames.size() && !argNames[i].empty() ? argNames[i] + ":" : std::string();
    Append(name, prefix + std::to_string(args[i]));
  }
  if (Access::MinTime(family) != 0.0) {
    Append(name, "min_time:" + Seconds(Access::MinTime(family)));
  }
  if (Access::MinWarmUpTime(family) != 0.0) {
    Append(name, "min_warmup_time:" + Seconds(Access::MinWarmUpTime(family)));
  }
  if (Access::Iterations(family) != 0) {
    Append(name, "iterations:" + std::to_string(Access::Iterations(family)));
  }
  if (Access::Repetitions(family) != 0) {
    Append(name, "repeats:" + std::to_string(Access::Repetitions(family)));
  }
  if (Access::ProcessCpuTime(family)) {
    Append(name, "process_time");
  }
  // Manual time takes precedence, so a family with both settings ends in "manual_time" alone.
  if (Access::ManualTime(family)) {
    Append(name, "manual_time");
  } else if (Access::RealTime(family)) {
    Append(name, "real_time");
  }
  return name;
}

}  // namespace

std::vector<Instance> InstancesOf(const Benchmark& family) {
  std::vector<std::vector<std::int64_t>> lists = FamilyAccess::ArgLists(family);
  // One empty list makes the loop below run once, so a family without arguments still gets an
  // entry.
  if (lists.empty()) {
    lists.emplace_back();
  }
  const std::vector<int>& counts = FamilyAccess::ThreadCounts(family);
  const bool named = !counts.empty();
  std::vector<Instance> instances;
  for (const auto& args : lists) {
    const std::string name = NameOf(family, args);
    // Thread counts vary fastest: two lists at counts {1, 4} give the first list at 1 and 4, then
    // the second.
    for (const int threads : named ? counts : std::vector<int>{1}) {
      instances.push_back(Instance{name, args, threads, named});
    }
  }
  return instances;
}

}  // namespace internal
}  // namespace benchmark
