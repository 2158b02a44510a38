// Two tables from one run of this program: a memcpy of 4 KiB to 16 MiB per
// call in GB/s by zorvik's SetBytesPerCall and by Google Benchmark's
// SetBytesProcessed, each size measured by both one after the other; and
// std::sort of shuffled ints with one input prepared per call by SetUp
// (CallsPerSample) against the same sort that copies its input inside the
// timed span. bench/README.md shows its output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "model/record_access.h"
#include "model/registry.h"
#include "model/statistics.h"
#include "model/user_figures.h"
#include "zorvik/zorvik.h"

namespace {

constexpr std::int64_t kSmallest = 4096;
constexpr std::int64_t kLargest = std::int64_t{16} << 20;

class Buffers : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    const auto size = static_cast<std::size_t>(Arg());
    from.assign(size, 1);
    to.assign(size, 0);
    SetBytesPerCall(static_cast<std::uint64_t>(Arg()));
  }

 protected:
  std::vector<char> from;
  std::vector<char> to;
};

std::vector<int> Shuffled(std::int64_t n) {
  std::vector<int> values(static_cast<std::size_t>(n));
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937(12345));
  return values;
}

// One shuffled copy per call of the coming sample.
class PreparedInputs : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    const std::vector<int> shuffled = Shuffled(Arg());
    inputs.resize(static_cast<std::size_t>(CallsPerSample()) * shuffled.size());
    for (std::size_t at = 0; at < inputs.size(); at += shuffled.size()) {
      std::copy(shuffled.begin(), shuffled.end(), inputs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    next = inputs.data();
  }

 protected:
  std::vector<int> inputs;
  int* next = nullptr;
};

// One shuffled original, copied to the work area by every call.
class CopiedInput : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    shuffled = Shuffled(Arg());
    work = shuffled;
  }

 protected:
  std::vector<int> shuffled;
  std::vector<int> work;
};

}  // namespace

DECLARE_BENCHMARK_PF(Copy, Memcpy, Buffers, 0, zorvik::kAutoOps,
                     zorvik::Range(kSmallest, kLargest, 8)) {
  std::memcpy(to.data(), from.data(), to.size());
  zorvik::ClobberMemory();
}

DECLARE_BENCHMARK_PF(Sort, Prepared, PreparedInputs, 0, zorvik::kAutoOps,
                     zorvik::Range(64, 65536, 8)) {
  std::sort(next, next + Arg());
  zorvik::DoNotOptimize(next);
  zorvik::ClobberMemory();
  next += Arg();
}

DECLARE_BENCHMARK_PF(Sort, CopyInSpan, CopiedInput, 0, zorvik::kAutoOps,
                     zorvik::Range(64, 65536, 8)) {
  std::copy(shuffled.begin(), shuffled.end(), work.begin());
  std::sort(work.begin(), work.end());
  zorvik::DoNotOptimize(work.data());
  zorvik::ClobberMemory();
}

namespace {

void GoogleMemcpy(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::vector<char> from(size, 1);
  std::vector<char> to(size, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Google Benchmark's bytes_per_second of each run, by its argument.
class RateReporter : public benchmark::BenchmarkReporter {
 public:
  std::map<std::int64_t, double> rates;
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      rates[std::stoll(run.run_name.args)] = run.counters.at("bytes_per_second");
    }
  }
};

// The median over a zorvik entry's samples of one of its figures.
double Median(const zorvik::BenchmarkInfo& info, const char* key) {
  const auto result = zorvik::model::ResultOf(info);
  const auto figures = zorvik::model::FiguresOfRuns(*result, result->sampleNanoseconds.size());
  return zorvik::model::Summarize(figures.at(key)).median;
}

double MedianNanoseconds(const zorvik::BenchmarkInfo& info) {
  return zorvik::model::Summarize(zorvik::model::PerCallNanoseconds(*zorvik::model::ResultOf(info)))
      .median;
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  const char* minTime = smoke ? "--min-time=0.05" : "--min-time=1";
  char program[] = "bench_throughput";
  std::string minTimeOption = minTime;
  std::string quiet = "--no-summary";
  char* zorvikArgv[] = {program, minTimeOption.data(), quiet.data(), nullptr};
  // zorvik's report comes first, Google Benchmark's runs report nothing, and
  // the tables follow.
  const int status = zorvik::Main(3, zorvikArgv);
  if (status != 0) {
    return status;
  }

  RateReporter reporter;
  for (std::int64_t size = kSmallest; size <= kLargest; size *= 8) {
    benchmark::RegisterBenchmark("memcpy", GoogleMemcpy)->Arg(size)->MinTime(smoke ? 0.05 : 1.0);
  }
  int gbArgc = 1;
  benchmark::Initialize(&gbArgc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::map<std::int64_t, const zorvik::BenchmarkInfo*> memcpy;
  std::map<std::int64_t, const zorvik::BenchmarkInfo*> prepared;
  std::map<std::int64_t, const zorvik::BenchmarkInfo*> copied;
  const auto tests = zorvik::BenchmarkRegistry::instance().copyTests();
  for (const auto& info : tests) {
    const std::string family = info->getGroupName() + "." + info->getFamilyName();
    auto& into = family == "Copy.Memcpy" ? memcpy : family == "Sort.Prepared" ? prepared : copied;
    into[*info->getArgument()] = info.get();
  }
  std::printf("memcpy per call, median GB/s (10^9 bytes a second)\n");
  std::printf("%10s  %8s  %8s  %6s\n", "bytes", "zorvik", "google", "ratio");
  for (const auto& entry : memcpy) {
    const double ours = Median(*entry.second, "bytes_per_second") / 1e9;
    const double theirs = reporter.rates.at(entry.first) / 1e9;
    std::printf("%10lld  %8.2f  %8.2f  %6.3f\n", static_cast<long long>(entry.first), ours, theirs,
                ours / theirs);
  }
  std::printf("\nstd::sort of N shuffled ints, median ns per call\n");
  std::printf("%8s  %12s  %12s  %8s\n", "N", "prepared", "copy in span", "ratio");
  for (const auto& entry : prepared) {
    const double ours = MedianNanoseconds(*entry.second);
    const double copy = MedianNanoseconds(*copied.at(entry.first));
    std::printf("%8lld  %12.1f  %12.1f  %8.3f\n", static_cast<long long>(entry.first), ours, copy,
                copy / ours);
  }
  return 0;
}
