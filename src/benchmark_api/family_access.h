// The library's reading of a family's builder settings and of a call's state.
#ifndef ZORVIK_SRC_BENCHMARK_API_FAMILY_ACCESS_H
#define ZORVIK_SRC_BENCHMARK_API_FAMILY_ACCESS_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace benchmark {
namespace internal {

// Gives the library static readers for a family's settings and for the State of one call, so that
// other code names no field of either class. Naming and registration read the family before a run;
// the fixture makes a State, passes it to the benchmark function and then reads its times, totals,
// label and skip message. Readers that return a reference or pointer lend what the family or state
// owns, so the result must not outlive it.
struct FamilyAccess {
  static const std::string& Name(const Benchmark& family) { return family.familyName; }
  static const std::vector<std::string>& ArgNames(const Benchmark& family) {
    return family.argNames;
  }
  static const std::vector<std::vector<std::int64_t>>& ArgLists(const Benchmark& family) {
    return family.argLists;
  }
  static double MinTime(const Benchmark& family) { return family.minTime; }
  static double MinWarmUpTime(const Benchmark& family) { return family.minWarmUpTime; }
  static IterationCount Iterations(const Benchmark& family) { return family.iterations; }
  static int Repetitions(const Benchmark& family) { return family.repetitions; }
  // zorvik's unit of the family's times; Automatic: the run's.
  static zorvik::TimeUnit Unit(const Benchmark& family) {
    // A unit outside the four named cases falls to the default and so leaves the choice to the
    // run.
    switch (family.unit) {
      case kNanosecond:
        return zorvik::TimeUnit::Nanoseconds;
      case kMicrosecond:
        return zorvik::TimeUnit::Microseconds;
      case kMillisecond:
        return zorvik::TimeUnit::Milliseconds;
      case kSecond:
        return zorvik::TimeUnit::Seconds;
      default:
        return zorvik::TimeUnit::Automatic;
    }
  }
  static bool ProcessCpuTime(const Benchmark& family) { return family.processCpuTime; }
  static bool RealTime(const Benchmark& family) { return family.realTime; }
  static bool ManualTime(const Benchmark& family) { return family.manualTime; }
  static bool Complexity(const Benchmark& family) { return family.complexity; }
  static const std::vector<int>& ThreadCounts(const Benchmark& family) {
    return family.threadCounts;
  }
  static const std::function<void(const State&)>& Setup(const Benchmark& family) {
    return family.setup;
  }
  static const std::function<void(const State&)>& Teardown(const Benchmark& family) {
    return family.teardown;
  }
};

// What a call of the benchmark function left in its state.
struct StateAccess {
  // The braces build the State directly in the caller's object, so nothing is copied or moved on
  // return; their order must match State's constructor.
  static State Make(IterationCount maxIterations, std::vector<std::int64_t> ranges, int threadIndex,
                    int threadCount, std::string name) {
    return {maxIterations, std::move(ranges), threadIndex, threadCount, std::move(name)};
  }
  static bool Finished(const State& state) { return state.finished; }
  // Null means not skipped. The pointer keeps a skip with an empty message distinct from no skip.
  static const std::string* SkipMessage(const State& state) {
    return state.skipped_ ? &state.skipMessage : nullptr;
  }
  static double LoopNanoseconds(const State& state) { return static_cast<double>(state.elapsed); }
  // The subtraction is unsigned, so it needs both readings taken, the end not before the start.
  // EntryFixture::Loop asks only after its skip and Finished checks.
  static std::uint64_t CpuNanoseconds(const State& state) { return state.cpuEnd - state.cpuStart; }
  static bool Paused(const State& state) { return state.paused; }
  // In seconds, unlike LoopNanoseconds; the fixture multiplies by 1e9 before it uses either as the
  // loop's time.
  static double ManualSeconds(const State& state) { return state.manualSeconds; }
  static std::int64_t Bytes(const State& state) { return state.bytes_; }
  static std::int64_t Items(const State& state) { return state.items_; }
  // Null when no label was set, so that a label set to empty text can still be told apart.
  static const std::string* Label(const State& state) {
    return state.labelled ? &state.label : nullptr;
  }
};

}  // namespace internal
}  // namespace benchmark

#endif  // ZORVIK_SRC_BENCHMARK_API_FAMILY_ACCESS_H
