// Google Benchmark's programming interface on zorvik's runner: a suite written
// for Google Benchmark 1.7-1.8 builds unchanged when its program links
// zorvik::benchmark, and each of its benchmarks becomes a zorvik entry of the
// same name. One sample is one call of the benchmark function, whose loop runs
// zorvik's calls per sample as its iterations; the loop alone is timed.
#ifndef ZORVIK_BENCHMARK_BENCHMARK_BENCHMARK_H
#define ZORVIK_BENCHMARK_BENCHMARK_BENCHMARK_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "zorvik/do_not_optimize.h"
#include "zorvik/fixture.h"
#include "zorvik/registration.h"

#if defined(__GNUC__) || defined(__clang__)
#define ZORVIK_BENCHMARK_LIKELY(condition) __builtin_expect(static_cast<bool>(condition), 1)
#else
#define ZORVIK_BENCHMARK_LIKELY(condition) (condition)
#endif

// The helper macros of Google Benchmark's header that suites use in their own
// code.
#define BENCHMARK_HAS_CXX11
#if __cplusplus >= 201703L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L)
#define BENCHMARK_HAS_CXX17
#endif
#if defined(__GNUC__) || defined(__clang__)
#define BENCHMARK_UNUSED __attribute__((unused))
#define BENCHMARK_ALWAYS_INLINE __attribute__((always_inline))
#define BENCHMARK_BUILTIN_EXPECT(x, y) __builtin_expect(x, y)
#define BENCHMARK_UNREACHABLE() __builtin_unreachable()
#else
#define BENCHMARK_UNUSED
#define BENCHMARK_ALWAYS_INLINE __forceinline
#define BENCHMARK_BUILTIN_EXPECT(x, y) x
#define BENCHMARK_UNREACHABLE() __assume(false)
#endif
#define BENCHMARK_OVERRIDE override
#define BENCHMARK_DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;                \
  TypeName& operator=(const TypeName&) = delete

namespace benchmark {

using IterationCount = std::int64_t;

// A family's Unit() is the unit of its entries' times in the summary, the
// JSON and the CSV; the others take the run's (--time-unit,
// --benchmark_time_unit or SetDefaultTimeUnit).
enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

inline const char* GetTimeUnitString(TimeUnit unit) {
  return unit == kSecond ? "s" : unit == kMillisecond ? "ms" : unit == kMicrosecond ? "us" : "ns";
}

// A time in seconds times this is a time in `unit`.
inline double GetTimeUnitMultiplier(TimeUnit unit) {
  return unit == kSecond ? 1.0 : unit == kMillisecond ? 1e3 : unit == kMicrosecond ? 1e6 : 1e9;
}

// Complexity of any kind asks for zorvik's own fit, which chooses the curve.
enum BigO { oNone, o1, oN, oNSquared, oNCubed, oLogN, oNLogN, oAuto, oLambda };
enum StatisticUnit { kTime, kPercentage };
using BigOFunc = double(IterationCount);
using StatisticsFunc = double(const std::vector<double>&);

// A figure of the benchmark's own, reported per sample after the flags have
// turned the loop's sum into it.
class Counter {
 public:
  enum Flags {
    kDefaults = 0,
    kIsRate = 1 << 0,  // divided by the loop's seconds
    kAvgThreads = 1 << 1,
    kAvgThreadsRate = kIsRate | kAvgThreads,
    kIsIterationInvariant = 1 << 2,  // multiplied by the iterations
    kIsIterationInvariantRate = kIsRate | kIsIterationInvariant,
    kAvgIterations = 1 << 3,
    kAvgIterationsRate = kIsRate | kAvgIterations,
    kInvert = 1 << 31,
  };
  // Only the console's prefixes would use it; zorvik's outputs write plain numbers.
  enum OneK { kIs1000 = 1000, kIs1024 = 1024 };

  Counter(double v = 0.0, Flags f = kDefaults,
          OneK k = kIs1000)  // NOLINT(google-explicit-constructor)
      : value(v), flags(f), oneK(k) {}
  operator double const&() const { return value; }  // NOLINT(google-explicit-constructor)
  operator double&() { return value; }              // NOLINT(google-explicit-constructor)

  double value;
  Flags flags;
  OneK oneK;
};

inline Counter::Flags operator|(const Counter::Flags& left, const Counter::Flags& right) {
  return static_cast<Counter::Flags>(static_cast<int>(left) | static_cast<int>(right));
}

using UserCounters = std::map<std::string, Counter>;

template <class T>
inline void DoNotOptimize(const T& value) {
  zorvik::DoNotOptimize(value);
}

template <class T>
inline void DoNotOptimize(T& value) {
  zorvik::DoNotOptimize(value);
}

inline void ClobberMemory() { zorvik::ClobberMemory(); }

namespace internal {
class Benchmark;
struct StateAccess;
}  // namespace internal

// What one call of a benchmark function sees: its iterations, arguments and
// thread, and what it reports.
class State {
 public:
  struct StateIterator;
  friend struct StateIterator;

  // for (auto _ : state) { body }: the range's first step starts the clock and
  // its end stops it.
  StateIterator begin();
  StateIterator end();

  // while (state.KeepRunning()) { body }: true max_iterations times. A batch
  // takes n iterations at once; the last may take more than are left, and
  // iterations() counts them all.
  bool KeepRunning() { return KeepRunningBatch(1); }
  bool KeepRunningBatch(IterationCount n) {
    // Nothing is left before the loop starts and after it ends: both take
    // the slow step.
    if (ZORVIK_BENCHMARK_LIKELY(left >= n)) {
      left -= n;
      return true;
    }
    return StepSlowly(n);
  }

  // Time between the two is left out of the loop's time. The wall clock
  // alone: no CPU-time system call, so the loop's CPU time keeps the paused
  // spans.
  void PauseTiming() {
    elapsed += zorvik::detail::ReadClock() - start;
    running = false;
    paused = true;
  }
  void ResumeTiming() {
    start = zorvik::detail::ReadClock();
    running = true;
  }

  // Ends the benchmark's loop: the entry stops with the message, the run goes
  // on. A range-for loop must be left by the caller (break or return).
  void SkipWithError(const std::string& message) { Skip("SkipWithError: ", message); }
  void SkipWithMessage(const std::string& message) { Skip("SkipWithMessage: ", message); }
  [[nodiscard]] bool error_occurred() const { return skipped_; }
  [[nodiscard]] bool skipped() const { return skipped_; }

  // With UseManualTime, the loop's time is the sum of these.
  void SetIterationTime(double seconds) { manualSeconds += seconds; }

  // Totals over the loop's iterations; zorvik reports them per second.
  void SetBytesProcessed(std::int64_t bytes) { bytes_ = bytes; }
  [[nodiscard]] std::int64_t bytes_processed() const { return bytes_; }
  void SetItemsProcessed(std::int64_t items) { items_ = items; }
  [[nodiscard]] std::int64_t items_processed() const { return items_; }
  void SetComplexityN(std::int64_t n) { complexityN = n; }
  [[nodiscard]] std::int64_t complexity_length_n() const { return complexityN; }
  void SetLabel(const std::string& text) {
    label = text;
    labelled = true;
  }

  // An argument that the entry does not have throws std::out_of_range.
  [[nodiscard]] std::int64_t range(std::size_t pos = 0) const {
    if (pos >= ranges.size()) {
      NoSuchArgument(pos);
    }
    return ranges[pos];
  }
  [[nodiscard]] std::int64_t range_x() const { return range(0); }
  [[nodiscard]] std::int64_t range_y() const { return range(1); }
  [[nodiscard]] int threads() const { return threadCount; }
  [[nodiscard]] int thread_index() const { return threadIndex; }
  // The iterations done so far: 0 inside a range-for loop, all of them after.
  [[nodiscard]] IterationCount iterations() const {
    return started ? max_iterations - left + overshoot : 0;
  }
  [[nodiscard]] std::string name() const { return entryName; }

  const IterationCount max_iterations;
  UserCounters counters;

 private:
  friend struct internal::StateAccess;
  State(IterationCount maxIterations, std::vector<std::int64_t> ranges, int threadIndex,
        int threadCount, std::string name);

  IterationCount StartLoop() {
    started = true;
    if (skipped_) {
      return 0;
    }
    left = max_iterations;
    running = true;
    // The CPU time is read once a loop, outside the wall clock's span.
    cpuTiming = true;
    cpuStart = zorvik::detail::ReadCpuTime();
    start = zorvik::detail::ReadClock();
    return left;
  }
  void FinishLoop() {
    if (running) {
      elapsed += zorvik::detail::ReadClock() - start;
      running = false;
    }
    if (cpuTiming) {
      cpuEnd = zorvik::detail::ReadCpuTime();
      cpuTiming = false;
    }
    left = 0;
    finished = true;
  }
  bool StepSlowly(IterationCount n);
  void Skip(const char* kind, const std::string& message);
  [[noreturn]] void NoSuchArgument(std::size_t pos) const;

  std::vector<std::int64_t> ranges;
  int threadIndex;
  int threadCount;
  std::string entryName;
  IterationCount left = 0;
  IterationCount overshoot = 0;
  bool started = false;
  bool finished = false;
  bool running = false;
  bool skipped_ = false;
  std::uint64_t start = 0;
  std::uint64_t elapsed = 0;  // nanoseconds
  // The process's CPU time where the loop's timing started and ended.
  bool cpuTiming = false;  // started, not ended
  std::uint64_t cpuStart = 0;
  std::uint64_t cpuEnd = 0;
  bool paused = false;  // PauseTiming was called
  double manualSeconds = 0.0;
  std::int64_t bytes_ = 0;
  std::int64_t items_ = 0;
  std::int64_t complexityN = 0;
  bool labelled = false;
  std::string label;
  std::string skipMessage;
};

struct State::StateIterator {
  struct [[maybe_unused]] Value {};
  using iterator_category = std::forward_iterator_tag;
  using value_type = Value;
  using reference = Value;
  using pointer = Value;
  using difference_type = std::ptrdiff_t;

  StateIterator() = default;
  explicit StateIterator(State* state) : left(state->StartLoop()), state(state) {}

  Value operator*() const { return Value(); }
  StateIterator& operator++() {
    --left;
    return *this;
  }
  bool operator!=(const StateIterator&) const {
    if (ZORVIK_BENCHMARK_LIKELY(left != 0)) {
      return true;
    }
    state->FinishLoop();
    return false;
  }

 private:
  IterationCount left = 0;
  State* state = nullptr;
};

inline State::StateIterator State::begin() { return StateIterator(this); }
inline State::StateIterator State::end() { return StateIterator(); }

namespace internal {

using Function = void(State&);

// A family of benchmarks and the builder that says which entries it makes.
// Each setter returns the family, so that calls chain.
class Benchmark {
 public:
  virtual ~Benchmark();
  Benchmark(const Benchmark&) = delete;
  Benchmark& operator=(const Benchmark&) = delete;

  Benchmark* Name(const std::string& name);
  Benchmark* Arg(std::int64_t x);
  Benchmark* Unit(TimeUnit unit);
  Benchmark* Range(std::int64_t start, std::int64_t limit);
  Benchmark* DenseRange(std::int64_t start, std::int64_t limit, int step = 1);
  Benchmark* Args(const std::vector<std::int64_t>& args);
  Benchmark* ArgPair(std::int64_t x, std::int64_t y) { return Args({x, y}); }
  Benchmark* Ranges(const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges);
  Benchmark* ArgsProduct(const std::vector<std::vector<std::int64_t>>& lists);
  Benchmark* ArgName(const std::string& name);
  Benchmark* ArgNames(const std::vector<std::string>& names);
  Benchmark* RangePair(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) {
    return Ranges({{lo1, hi1}, {lo2, hi2}});
  }
  // Run untimed around each sample, once for all of its threads.
  Benchmark* Setup(std::function<void(const State&)> setup);
  Benchmark* Teardown(std::function<void(const State&)> teardown);
  Benchmark* Apply(void (*apply)(Benchmark* benchmark));
  Benchmark* RangeMultiplier(int multiplier);
  Benchmark* MinTime(double seconds);
  Benchmark* MinWarmUpTime(double seconds);
  // zorvik's calls per sample.
  Benchmark* Iterations(IterationCount n);
  // zorvik's samples.
  Benchmark* Repetitions(int n);
  Benchmark* ReportAggregatesOnly(bool value = true);
  Benchmark* DisplayAggregatesOnly(bool value = true);
  Benchmark* MeasureProcessCPUTime();
  Benchmark* UseRealTime();
  Benchmark* UseManualTime();
  Benchmark* Complexity(BigO complexity = oAuto);
  Benchmark* Complexity(BigOFunc* complexity);
  Benchmark* ComputeStatistics(const std::string& name, StatisticsFunc* statistics,
                               StatisticUnit unit = kTime);
  Benchmark* Threads(int threads);
  Benchmark* ThreadRange(int minThreads, int maxThreads);
  Benchmark* DenseThreadRange(int minThreads, int maxThreads, int stride = 1);
  Benchmark* ThreadPerCpu();

  virtual void Run(State& state) = 0;

 protected:
  explicit Benchmark(std::string name);
  void SetName(const std::string& name);

 private:
  friend struct FamilyAccess;
  std::size_t ArgCount() const;

  std::string familyName;
  std::vector<std::string> argNames;
  std::vector<std::vector<std::int64_t>> argLists;
  int rangeMultiplier = 8;
  double minTime = 0.0;
  double minWarmUpTime = 0.0;
  IterationCount iterations = 0;
  int repetitions = 0;
  // Unit(): the unit of the entries' times; -1: the run's.
  int unit = -1;
  bool processCpuTime = false;
  bool realTime = false;
  bool manualTime = false;
  bool complexity = false;
  std::vector<int> threadCounts;
  std::function<void(const State&)> setup;
  std::function<void(const State&)> teardown;
};

class FunctionBenchmark : public Benchmark {
 public:
  FunctionBenchmark(const std::string& name, Function* function)
      : Benchmark(name), function(function) {}
  void Run(State& state) override { function(state); }

 private:
  Function* function;
};

template <class Lambda>
class LambdaBenchmark : public Benchmark {
 public:
  template <class Given>
  LambdaBenchmark(const std::string& name, Given&& lambda)
      : Benchmark(name), lambda(std::forward<Given>(lambda)) {}
  void Run(State& state) override { lambda(state); }

 private:
  Lambda lambda;
};

// Takes ownership of the family; zorvik::Main's programs turn it into entries
// before they run (RunSpecifiedBenchmarks, BENCHMARK_MAIN, zorvik::benchmark_main).
Benchmark* RegisterFamily(Benchmark* family, bool optimised, bool ndebug);
inline Benchmark* RegisterBenchmarkInternal(Benchmark* family) {
  return RegisterFamily(family, ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG);
}

// BENCHMARK_MAIN's body: Initialize, then the run; returns zorvik::Main's status.
int Main(int argc, char** argv);

// Custom reporters are Google Benchmark's own output path; zorvik writes its
// report, summary, JSON, CSV and page itself. Deriving from one of the
// reporter classes stops the build here, with this message.
template <class Kind = void>
class UnsupportedReporter {
  static_assert(sizeof(Kind*) == 0,
                "zorvik's benchmark/benchmark.h: custom reporters (BenchmarkReporter, "
                "ConsoleReporter, JSONReporter, CSVReporter) are not supported; use zorvik's "
                "--json, --csv, --html or --benchmark_out instead");
};

// Memory managers count allocations inside Google Benchmark's own runner.
template <class Kind = void>
class UnsupportedMemoryManager {
  static_assert(sizeof(Kind*) == 0,
                "zorvik's benchmark/benchmark.h: MemoryManager is not supported; zorvik "
                "measures time, counters and throughput only");
};

}  // namespace internal

inline internal::Benchmark* RegisterBenchmark(const std::string& name, internal::Function* fn) {
  return internal::RegisterBenchmarkInternal(new internal::FunctionBenchmark(name, fn));
}

template <class Lambda>
internal::Benchmark* RegisterBenchmark(const std::string& name, Lambda&& fn) {
  using Family = internal::LambdaBenchmark<std::decay_t<Lambda>>;
  return internal::RegisterBenchmarkInternal(new Family(name, std::forward<Lambda>(fn)));
}

template <class Lambda, class... Args>
internal::Benchmark* RegisterBenchmark(const std::string& name, Lambda&& fn, Args&&... args) {
  return RegisterBenchmark(name, [=](State& state) { fn(state, args...); });
}

// A family whose SetUp and TearDown run around every call of its body, on
// every thread; one object serves all of its entries.
class Fixture : public internal::Benchmark {
 public:
  Fixture() : internal::Benchmark("") {}

  void Run(State& state) override {
    this->SetUp(state);
    this->BenchmarkCase(state);
    this->TearDown(state);
  }

  virtual void SetUp(const State&) {}
  virtual void TearDown(const State&) {}
  virtual void SetUp(State& state) { SetUp(static_cast<const State&>(state)); }
  virtual void TearDown(State& state) { TearDown(static_cast<const State&>(state)); }

 protected:
  virtual void BenchmarkCase(State&) = 0;
};

void Initialize(int* argc, char** argv, void (*helpPrinter)() = nullptr);
bool ReportUnrecognizedArguments(int argc, char** argv);
// Runs the selected entries through zorvik::Main with the command line that
// Initialize saw and returns how many ran; a status other than 0 (a usage
// error, a failed entry, a slower comparison) ends the program with it.
std::size_t RunSpecifiedBenchmarks();
std::size_t RunSpecifiedBenchmarks(std::string filter);
void Shutdown();
// Drops every benchmark registered so far, so that the program registers its
// own (RegisterBenchmark) before it runs them. After a run it throws
// std::logic_error: zorvik keeps the entries it has run for the process.
void ClearRegisteredBenchmarks();
// zorvik's --help, on standard output.
void PrintDefaultHelp();
// A pair in the JSON's context and the page's header.
void AddCustomContext(const std::string& key, const std::string& value);
std::string GetBenchmarkFilter();
void SetBenchmarkFilter(std::string filter);
// The unit of the whole run's outputs, unless the command line gives one.
TimeUnit GetDefaultTimeUnit();
void SetDefaultTimeUnit(TimeUnit unit);

using BenchmarkReporter = internal::UnsupportedReporter<>;
using ConsoleReporter = internal::UnsupportedReporter<>;
using JSONReporter = internal::UnsupportedReporter<>;
using CSVReporter = internal::UnsupportedReporter<>;

template <class Reporter, class... Rest,
          class = std::enable_if_t<!std::is_same<std::remove_cv_t<Reporter>, char>::value>>
std::size_t RunSpecifiedBenchmarks(Reporter*, Rest&&...) {
  static_assert(sizeof(Reporter*) == 0,
                "zorvik's benchmark/benchmark.h: RunSpecifiedBenchmarks with a reporter is not "
                "supported; call RunSpecifiedBenchmarks() and use zorvik's --json, --csv, "
                "--html or --benchmark_out");
  return 0;
}

using MemoryManager = internal::UnsupportedMemoryManager<>;

template <class Manager>
void RegisterMemoryManager(Manager*) {
  static_assert(sizeof(Manager*) == 0,
                "zorvik's benchmark/benchmark.h: RegisterMemoryManager is not supported; zorvik "
                "measures time, counters and throughput only");
}

// Lists for ArgsProduct: Range's values between lo and hi, and every step-th
// value from start to limit.
std::vector<std::int64_t> CreateRange(std::int64_t lo, std::int64_t hi, int multi);
std::vector<std::int64_t> CreateDenseRange(std::int64_t start, std::int64_t limit, int step);

// The command line's --v, 0 without; zorvik's report has no levels of its own.
std::int32_t GetBenchmarkVerbosity();

// What this host can tell about its processors.
struct CPUInfo {
  struct CacheInfo {
    std::string type;
    int level;
    int size;
    int num_sharing;
  };
  enum Scaling { UNKNOWN, ENABLED, DISABLED };

  int num_cpus;
  Scaling scaling;
  double cycles_per_second;
  std::vector<CacheInfo> caches;
  std::vector<double> load_avg;

  static const CPUInfo& Get();

  CPUInfo(const CPUInfo&) = delete;
  CPUInfo& operator=(const CPUInfo&) = delete;

 private:
  CPUInfo();
};

}  // namespace benchmark

// The registration macros. Each makes a static handle whose initialiser
// registers a family; the handles' names are numbered per translation unit.
#define ZORVIK_BENCHMARK_JOIN2(a, b, c) a##b##c
#define ZORVIK_BENCHMARK_JOIN(a, b, c) ZORVIK_BENCHMARK_JOIN2(a, b, c)
#define ZORVIK_BENCHMARK_HANDLE(n) ZORVIK_BENCHMARK_JOIN(zorvik_benchmark_family_, __COUNTER__, n)
#define ZORVIK_BENCHMARK_DECLARE(n) \
  [[maybe_unused]] static ::benchmark::internal::Benchmark* ZORVIK_BENCHMARK_HANDLE(n)

#define BENCHMARK(...)                                                          \
  ZORVIK_BENCHMARK_DECLARE(_plain) = ::benchmark::internal::RegisterFamily(     \
      new ::benchmark::internal::FunctionBenchmark(#__VA_ARGS__, &__VA_ARGS__), \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_WITH_ARG(n, a) BENCHMARK(n)->Arg((a))
#define BENCHMARK_WITH_ARG2(n, a1, a2) BENCHMARK(n)->Args({(a1), (a2)})
#define BENCHMARK_WITH_UNIT(n, t) BENCHMARK(n)->Unit((t))
#define BENCHMARK_RANGE(n, lo, hi) BENCHMARK(n)->Range((lo), (hi))
#define BENCHMARK_RANGE2(n, l1, h1, l2, h2) BENCHMARK(n)->RangePair((l1), (h1), (l2), (h2))

#define BENCHMARK_CAPTURE(func, test_case_name, ...)                                               \
  ZORVIK_BENCHMARK_DECLARE(_capture) = ::benchmark::internal::RegisterFamily(                      \
      new ::benchmark::internal::FunctionBenchmark(                                                \
          #func "/" #test_case_name, [](::benchmark::State& state) { func(state, __VA_ARGS__); }), \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

// A template instance with arguments: "func<a>/test_case_name".
#define BENCHMARK_TEMPLATE1_CAPTURE(func, a, test_case_name, ...)                      \
  ZORVIK_BENCHMARK_DECLARE(_template_capture) = ::benchmark::internal::RegisterFamily( \
      new ::benchmark::internal::FunctionBenchmark(                                    \
          #func "<" #a ">/" #test_case_name,                                           \
          [](::benchmark::State& state) { func<a>(state, __VA_ARGS__); }),             \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_TEMPLATE2_CAPTURE(func, a, b, test_case_name, ...)                   \
  ZORVIK_BENCHMARK_DECLARE(_template_capture) = ::benchmark::internal::RegisterFamily( \
      new ::benchmark::internal::FunctionBenchmark(                                    \
          #func "<" #a "," #b ">/" #test_case_name,                                    \
          [](::benchmark::State& state) { func<a, b>(state, __VA_ARGS__); }),          \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_TEMPLATE1(n, a)                                                                \
  ZORVIK_BENCHMARK_DECLARE(_template) = ::benchmark::internal::RegisterFamily(                   \
      new ::benchmark::internal::FunctionBenchmark(#n "<" #a ">", n<a>), ZORVIK_BUILD_OPTIMISED, \
      ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_TEMPLATE2(n, a, b)                                               \
  ZORVIK_BENCHMARK_DECLARE(_template) = ::benchmark::internal::RegisterFamily(     \
      new ::benchmark::internal::FunctionBenchmark(#n "<" #a "," #b ">", n<a, b>), \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_TEMPLATE(n, ...)                                                           \
  ZORVIK_BENCHMARK_DECLARE(_template) = ::benchmark::internal::RegisterFamily(               \
      new ::benchmark::internal::FunctionBenchmark(#n "<" #__VA_ARGS__ ">", n<__VA_ARGS__>), \
      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

// The class of a fixture's method: BaseClass_Method_Benchmark, named
// "BaseClass/Method" or "BaseClass<types>/Method".
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, Base, name) \
  class BaseClass##_##Method##_Benchmark : public Base {              \
   public:                                                            \
    BaseClass##_##Method##_Benchmark() { this->SetName(name); }       \
                                                                      \
   protected:                                                         \
    void BenchmarkCase(::benchmark::State&) override;                 \
  };
// NOLINTEND(bugprone-macro-parentheses)

#define BENCHMARK_DEFINE_F(BaseClass, Method)                                          \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass, #BaseClass "/" #Method) \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE1_DEFINE_F(BaseClass, Method, a)                                        \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<a>, #BaseClass "<" #a ">/" #Method) \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE2_DEFINE_F(BaseClass, Method, a, b)           \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<a, b>,    \
                                 #BaseClass "<" #a "," #b ">/" #Method) \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE_DEFINE_F(BaseClass, Method, ...)                 \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<__VA_ARGS__>, \
                                 #BaseClass "<" #__VA_ARGS__ ">/" #Method)  \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_REGISTER_F(BaseClass, Method)                               \
  ZORVIK_BENCHMARK_DECLARE(_fixture) = ::benchmark::internal::RegisterFamily( \
      new BaseClass##_##Method##_Benchmark(), ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG)

#define BENCHMARK_F(BaseClass, Method)                                                 \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass, #BaseClass "/" #Method) \
  BENCHMARK_REGISTER_F(BaseClass, Method);                                             \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE1_F(BaseClass, Method, a)                                               \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<a>, #BaseClass "<" #a ">/" #Method) \
  BENCHMARK_REGISTER_F(BaseClass, Method);                                                        \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE2_F(BaseClass, Method, a, b)                  \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<a, b>,    \
                                 #BaseClass "<" #a "," #b ">/" #Method) \
  BENCHMARK_REGISTER_F(BaseClass, Method);                              \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

#define BENCHMARK_TEMPLATE_F(BaseClass, Method, ...)                        \
  ZORVIK_BENCHMARK_FIXTURE_CLASS(BaseClass, Method, BaseClass<__VA_ARGS__>, \
                                 #BaseClass "<" #__VA_ARGS__ ">/" #Method)  \
  BENCHMARK_REGISTER_F(BaseClass, Method);                                  \
  void BaseClass##_##Method##_Benchmark::BenchmarkCase

// main for a file of benchmarks: every zorvik option works, the --benchmark_*
// ones among them. The declaration after the body takes the ';' that follows
// the macro.
#define BENCHMARK_MAIN()                                                              \
  int main(int argc, char** argv) { return ::benchmark::internal::Main(argc, argv); } \
  int main(int, char**)

#endif  // ZORVIK_BENCHMARK_BENCHMARK_BENCHMARK_H
