// The builder of a family: its argument lists, thread counts and settings.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <thread>

#include "benchmark_api/range_values.h"

namespace benchmark {
namespace internal {

namespace {

// A fault of the suite's own registration, which no run could mend.
[[noreturn]] void Misuse(const std::string& family, const std::string& text) {
  // Callers check before they store a setting, so a rejected call to such a setter throws with the
  // old value still in place.
  throw std::invalid_argument("benchmark " + family + ": " + text);
}

}  // namespace

Benchmark::Benchmark(std::string name) : familyName(std::move(name)) {}

Benchmark::~Benchmark() = default;

void Benchmark::SetName(const std::string& name) { familyName = name; }

// Names given before any argument list already fix the count. Once a list exists its length
// decides, and the first list can speak for the others because Args admits only equal lengths.
std::size_t Benchmark::ArgCount() const {
  return argLists.empty() ? argNames.size() : argLists.front().size();
}

Benchmark* Benchmark::Name(const std::string& name) {
  SetName(name);
  return this;
}

Benchmark* Benchmark::Arg(std::int64_t x) { return Args({x}); }

Benchmark* Benchmark::Unit(TimeUnit timeUnit) {
  unit = timeUnit;
  return this;
}

Benchmark* Benchmark::Range(std::int64_t start, std::int64_t limit) {
  return Ranges({{start, limit}});
}

Benchmark* Benchmark::DenseRange(std::int64_t start, std::int64_t limit, int step) {
  // CreateDenseRange makes the same check, but failing here puts the family's name in the message.
  if (start > limit || step < 1) {
    Misuse(familyName, "DenseRange needs start <= limit and a step of 1 or more");
  }
  for (const std::int64_t value : CreateDenseRange(start, limit, step)) {
    Args({value});
  }
  return this;
}

Benchmark* Benchmark::Args(const std::vector<std::int64_t>& args) {
  // Only the first list of a family without names may have any length. After ArgNames({"a", "b"}),
  // Arg(8) throws, since it brings one value where two are due.
  if (!argLists.empty() || !argNames.empty()) {
    if (args.size() != ArgCount()) {
      Misuse(familyName, "every argument list needs " + std::to_string(ArgCount()) + " values");
    }
  }
  argLists.push_back(args);
  return this;
}

Benchmark* Benchmark::Ranges(const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges) {
  std::vector<std::vector<std::int64_t>> lists;
  for (const auto& range : ranges) {
    if (range.first > range.second) {
      Misuse(familyName, "a range's start is above its limit");
    }
    // The multiplier is read now, so RangeMultiplier has to come earlier in the chain; a later
    // call leaves these lists as they are.
    lists.push_back(RangeValues(range.first, range.second, rangeMultiplier));
  }
  return ArgsProduct(lists);
}

Benchmark* Benchmark::ArgsProduct(const std::vector<std::vector<std::int64_t>>& lists) {
  // With no lists at all the product stays 1, and the loop below hands one empty argument list to
  // Args.
  std::size_t total = 1;
  for (const auto& list : lists) {
    // An empty list would make the total 0, and the family would silently gain no argument lists.
    if (list.empty()) {
      Misuse(familyName, "ArgsProduct's lists must not be empty");
    }
    total *= list.size();
  }
  // The first list's value changes fastest.
  std::vector<std::size_t> place(lists.size(), 0);
  // Counts like an odometer with one wheel per list. Lists {1, 2} and {10, 20, 30} give 6 rounds:
  // (1, 10), (2, 10), (1, 20), (2, 20), (1, 30), (2, 30).
  for (std::size_t made = 0; made < total; ++made) {
    std::vector<std::int64_t> args;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      args.push_back(lists[i][place[i]]);
    }
    Args(args);
    for (std::size_t i = 0; i < lists.size(); ++i) {
      place[i] = (place[i] + 1) % lists[i].size();
      // A wheel that did not wrap to 0 carries nothing over, so the slower ones stay put.
      if (place[i] != 0) {
        break;
      }
    }
  }
  return this;
}

Benchmark* Benchmark::ArgName(const std::string& name) { return ArgNames({name}); }

Benchmark* Benchmark::ArgNames(const std::vector<std::string>& names) {
  // Before any list exists, any number of names is accepted, and that number then binds the lists
  // that follow.
  if (!argLists.empty() && names.size() != ArgCount()) {
    Misuse(familyName, "give one name per argument");
  }
  argNames = names;
  return this;
}

Benchmark* Benchmark::Setup(std::function<void(const State&)> given) {
  setup = std::move(given);
  return this;
}

Benchmark* Benchmark::Teardown(std::function<void(const State&)> given) {
  teardown = std::move(given);
  return this;
}

Benchmark* Benchmark::Apply(void (*apply)(Benchmark* benchmark)) {
  // Runs at once, not at registration's end, so its settings take their place in the chain's
  // order.
  apply(this);
  return this;
}

Benchmark* Benchmark::RangeMultiplier(int multiplier) {
  if (multiplier < 2) {
    Misuse(familyName, "RangeMultiplier must be 2 or more");
  }
  rangeMultiplier = multiplier;
  return this;
}

Benchmark* Benchmark::MinTime(double seconds) {
  // The negated comparison also rejects NaN. An iterations value of 0 means none was set;
  // Iterations tests the reverse, so the two clash in either order.
  if (!(seconds > 0.0) || iterations != 0) {
    Misuse(familyName, "MinTime needs seconds above 0, and no Iterations");
  }
  minTime = seconds;
  return this;
}

Benchmark* Benchmark::MinWarmUpTime(double seconds) {
  // Zero is allowed and equals the unset state, so MinWarmUpTime(0) does not block a later
  // Iterations.
  if (!(seconds >= 0.0) || iterations != 0) {
    Misuse(familyName, "MinWarmUpTime needs seconds of 0 or more, and no Iterations");
  }
  minWarmUpTime = seconds;
  return this;
}

Benchmark* Benchmark::Iterations(IterationCount n) {
  if (n < 1 || minTime != 0.0 || minWarmUpTime != 0.0) {
    Misuse(familyName, "Iterations needs a count of 1 or more, and no MinTime or MinWarmUpTime");
  }
  iterations = n;
  return this;
}

Benchmark* Benchmark::Repetitions(int n) {
  if (n < 1) {
    Misuse(familyName, "Repetitions must be 1 or more");
  }
  repetitions = n;
  return this;
}

Benchmark* Benchmark::ReportAggregatesOnly(bool) { return this; }

Benchmark* Benchmark::DisplayAggregatesOnly(bool) { return this; }

Benchmark* Benchmark::MeasureProcessCPUTime() {
  processCpuTime = true;
  return this;
}

Benchmark* Benchmark::UseRealTime() {
  if (manualTime) {
    Misuse(familyName, "UseRealTime and UseManualTime exclude each other");
  }
  realTime = true;
  return this;
}

Benchmark* Benchmark::UseManualTime() {
  if (realTime) {
    Misuse(familyName, "UseRealTime and UseManualTime exclude each other");
  }
  manualTime = true;
  return this;
}

Benchmark* Benchmark::Complexity(BigO curve) {
  // Passing oNone switches off what an earlier Complexity call switched on.
  complexity = curve != oNone;
  return this;
}

Benchmark* Benchmark::Complexity(BigOFunc*) {
  complexity = true;
  return this;
}

Benchmark* Benchmark::ComputeStatistics(const std::string&, StatisticsFunc*, StatisticUnit) {
  return this;
}

Benchmark* Benchmark::Threads(int threads) {
  if (threads < 1) {
    Misuse(familyName, "Threads must be 1 or more");
  }
  // Counts add up over repeated calls, and duplicates are kept.
  threadCounts.push_back(threads);
  return this;
}

Benchmark* Benchmark::ThreadRange(int minThreads, int maxThreads) {
  if (minThreads < 1 || minThreads > maxThreads) {
    Misuse(familyName, "ThreadRange needs 1 <= min <= max");
  }
  // The factor is fixed at 2, so RangeMultiplier has no influence on thread counts.
  for (const std::int64_t count : RangeValues(minThreads, maxThreads, 2)) {
    threadCounts.push_back(static_cast<int>(count));
  }
  return this;
}

Benchmark* Benchmark::DenseThreadRange(int minThreads, int maxThreads, int stride) {
  if (minThreads < 1 || minThreads > maxThreads || stride < 1) {
    Misuse(familyName, "DenseThreadRange needs 1 <= min <= max and a stride of 1 or more");
  }
  // Stops short of the maximum, which is then added exactly once. From 1 to 8 with stride 3 the
  // counts are 1, 4, 7 and 8; equal bounds give a single count.
  for (int count = minThreads; count < maxThreads; count += stride) {
    threadCounts.push_back(count);
  }
  threadCounts.push_back(maxThreads);
  return this;
}

Benchmark* Benchmark::ThreadPerCpu() {
  const unsigned cpus = std::thread::hardware_concurrency();
  // The standard library returns 0 when it cannot tell the number of processors; one thread is
  // used then.
  threadCounts.push_back(cpus == 0 ? 1 : static_cast<int>(cpus));
  return this;
}

}  // namespace internal

std::vector<std::int64_t> CreateRange(std::int64_t lo, std::int64_t hi, int multi) {
  if (lo > hi || multi < 2) {
    throw std::invalid_argument("CreateRange needs lo <= hi and a multiplier of 2 or more");
  }
  return internal::RangeValues(lo, hi, multi);
}

std::vector<std::int64_t> CreateDenseRange(std::int64_t start, std::int64_t limit, int step) {
  if (start > limit || step < 1) {
    throw std::invalid_argument("CreateDenseRange needs start <= limit and a step of 1 or more");
  }
  std::vector<std::int64_t> values;
  // The limit appears only if a step lands on it: 0 to 10 by 4 gives 0, 4 and 8, unlike
  // DenseThreadRange, which adds its maximum regardless.
  for (std::int64_t value = start; value <= limit; value += step) {
    values.push_back(value);
  }
  return values;
}

}  // namespace benchmark
