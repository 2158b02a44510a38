// One harness's complexity fits of two families over the same sizes:
// --harness=zorvik fits best sample / calls with zorvik's FitComplexity,
// --harness=google lets Google Benchmark's Complexity() fit its mean per
// iteration. Hands on "result FAMILY.curve|coefficient_ns|rms VALUE".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "complexity_bodies.h"
#include "model/families.h"
#include "model/record_access.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik_bench::PrintResult;

// Sizes 256 to 65536 by 4, whose ints (256 KiB at most) stay in a core's own
// caches: beyond them a sum slows down per element, and N log N fits it
// better than N. A smoke run takes 16 to 1024.
std::int64_t Low(bool smoke) { return smoke ? 16 : 256; }
// With steps of 4 this gives 256, 1024, 4096, 16384 and 65536, or 16, 64, 256 and 1024 in a smoke
// run.
std::int64_t High(bool smoke) { return smoke ? 1024 : 65536; }
// Shared by both harnesses so that they fit over the same sizes. The bounds in Low and High are
// powers of it, which keeps the steps even.
constexpr std::int64_t kFactor = 4;

// Keeps the shuffled input apart from the working copy, because sorting in place would hand later
// calls data that is already sorted.
class SortFixture : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    shuffled = zorvik_bench::Shuffled(Arg());
    // Gives work the size SortCopy relies on, since it copies without resizing; the contents are
    // overwritten by the first call.
    work = shuffled;
  }

 protected:
  void UserBenchmark() override { zorvik_bench::SortCopy(shuffled, work); }

 private:
  std::vector<int> shuffled;
  std::vector<int> work;
};

class ScanFixture : public zorvik::ParamFixture {
 public:
  void SetUp() override { values = zorvik_bench::Shuffled(Arg()); }

 protected:
  // Without a use of the sum, the compiler could drop the work being timed.
  void UserBenchmark() override { zorvik::DoNotOptimize(zorvik_bench::Sum(values)); }

 private:
  std::vector<int> values;
};

// Writes zorvik's fit under the same key endings that FitReporter uses, so a reader of the results
// need not know which harness ran. The curve travels as its index in kCurveNames.
void PrintFit(const std::string& family, int curve, double coefficientNs, double rms) {
  PrintResult(family + ".curve", curve);
  PrintResult(family + ".coefficient_ns", coefficientNs);
  PrintResult(family + ".rms", rms);
}

void RunZorvik(bool smoke) {
  const std::uint64_t samples = zorvik_bench::SamplesFor(smoke);
  const auto values = zorvik::Range(Low(smoke), High(smoke), kFactor);
  const auto sort = zorvik::RegisterTestFamily(
      "Complexity", "sort", samples, zorvik::kAutoOps, values,
      [](std::int64_t n) { return std::make_shared<zorvik::ParamFactory<SortFixture>>(n); });
  const auto scan = zorvik::RegisterTestFamily(
      "Complexity", "scan", samples, zorvik::kAutoOps, values,
      [](std::int64_t n) { return std::make_shared<zorvik::ParamFactory<ScanFixture>>(n); });
  zorvik::Run(0, nullptr);

  zorvik::model::RunResults results;
  for (const auto& family : {sort, scan}) {
    for (const auto& record : family) {
      results.entries.push_back(
          {record, zorvik::model::EntryKind::Benchmark, zorvik::model::ResultOf(*record)});
    }
  }
  for (const zorvik::model::FamilyFit& family : zorvik::model::FitFamilies(results)) {
    const std::string name = family.name.substr(family.name.find('.') + 1);
    PrintFit(name, static_cast<int>(family.fit.curve), family.fit.coefficient, family.fit.rms);
    // Each point, and the one furthest off the fit, for reading by hand.
    for (std::size_t i = 0; i < family.values.size(); ++i) {
      PrintResult(name + ".ns_at_" + std::to_string(family.values[i]),
                  family.nanosecondsPerCall[i]);
    }
    PrintResult(name + ".worst_factor", family.fit.worstFactor);
    PrintResult(name + ".worst_n", family.fit.worstN);
  }
}

// The input is built before the loop and so is not timed. As in SortFixture, every iteration sorts
// a fresh copy.
void Sort(benchmark::State& state) {
  const std::vector<int> shuffled = zorvik_bench::Shuffled(state.range(0));
  std::vector<int> work = shuffled;
  for (auto _ : state) {
    zorvik_bench::SortCopy(shuffled, work);
  }
  // Complexity() fits against this N, so it must be set for each size.
  state.SetComplexityN(state.range(0));
}

void Scan(benchmark::State& state) {
  const std::vector<int> values = zorvik_bench::Shuffled(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(zorvik_bench::Sum(values));
  }
  state.SetComplexityN(state.range(0));
}

// The index in kCurveNames of a curve that Google Benchmark chose.
int CurveIndex(benchmark::BigO complexity) {
  // The numbers must stay in step with kCurveNames. Other values, such as a user-defined curve,
  // give -1, which is no valid index.
  switch (complexity) {
    case benchmark::o1:
      return 0;
    case benchmark::oLogN:
      return 1;
    case benchmark::oN:
      return 2;
    case benchmark::oNLogN:
      return 3;
    case benchmark::oNSquared:
      return 4;
    case benchmark::oNCubed:
      return 5;
    default:
      return -1;
  }
}

// Keeps the BigO and RMS runs: the coefficient in ns (the default unit) and
// the rms as a fraction.
class FitReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    // The ordinary runs, one per size, match neither aggregate name and are passed over.
    for (const Run& run : runs) {
      // The bare family name, without the size or the aggregate's suffix, so the keys start with
      // "sort" or "scan".
      const std::string name = run.run_name.function_name;
      if (run.aggregate_name == "BigO") {
        PrintResult(name + ".curve", CurveIndex(run.complexity));
        PrintResult(name + ".coefficient_ns", run.GetAdjustedRealTime());
      } else if (run.aggregate_name == "RMS") {
        PrintResult(name + ".rms", run.GetAdjustedRealTime());
      }
    }
  }
};

void RunGoogle(const char* program, bool smoke) {
  const struct {
    const char* name;
    void (*function)(benchmark::State&);
  } families[] = {{"sort", Sort}, {"scan", Scan}};
  for (const auto& family : families) {
    // RangeMultiplier has to precede Range, which generates the sizes from the multiplier set at
    // that moment. Complexity() without an argument lets the library choose the curve.
    benchmark::RegisterBenchmark(family.name, family.function)
        ->RangeMultiplier(static_cast<int>(kFactor))
        ->Range(Low(smoke), High(smoke))
        ->Complexity();
  }
  // Built afresh rather than from argv, so the library is not given --harness or --smoke.
  std::vector<std::string> arguments = {program};
  if (smoke) {
    arguments.emplace_back("--benchmark_min_time=0.001");
  }
  std::vector<char*> pointers;
  for (auto& argument : arguments) {
    pointers.push_back(&argument[0]);
  }
  // Initialize takes the count by address because it removes the flags it recognises.
  int count = static_cast<int>(pointers.size());
  benchmark::Initialize(&count, pointers.data());
  FitReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

}  // namespace

// Runs one harness per process: the first --harness argument that matches decides. The smoke flag
// is read beforehand, so it may stand on either side of it. With no match, the usage line is
// printed and the exit status is 2.
int main(int argc, char** argv) {
  const bool smoke = zorvik_bench::IsSmoke(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--harness=zorvik") == 0) {
      RunZorvik(smoke);
      return 0;
    }
    if (std::strcmp(argv[i], "--harness=google") == 0) {
      RunGoogle(argv[0], smoke);
      return 0;
    }
  }
  std::fprintf(stderr, "usage: bench_complexity --harness=zorvik|google [--smoke]\n");
  return 2;
}
