// The table of repeated work under Google Benchmark and a plain loop: the
// sort of a copy of one fixed input, Google Benchmark's mean wall time per
// iteration at its own choice of iterations, and a loop timed by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "complexity_bodies.h"
#include "plan.h"
#include "repeat_bodies.h"
#include "result_line.h"

namespace {

void FixedInput(benchmark::State& state) {
  const std::vector<int> from = zorvik_bench::ShuffledBy(zorvik_bench::kRepeatSortSize, 12345);
  std::vector<int> into(from.size());
  for (auto _ : state) {
    zorvik_bench::SortCopy(from, into);
    benchmark::DoNotOptimize(into.data());
  }
}

class ResultReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      zorvik_bench::PrintResult(
          "google_ns", run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations));
    }
  }
};

// 3,000 calls after 300 untimed ones, the best of five such loops.
double PlainLoopNanoseconds(bool smoke) {
  const std::vector<int> from = zorvik_bench::ShuffledBy(zorvik_bench::kRepeatSortSize, 12345);
  std::vector<int> into(from.size());
  const int calls = smoke ? 30 : 3000;
  double best = 1e300;
  for (int loop = 0; loop < 5; ++loop) {
    for (int call = 0; call < calls / 10; ++call) {
      zorvik_bench::SortCopy(from, into);
      benchmark::DoNotOptimize(into.data());
    }
    const auto start = std::chrono::steady_clock::now();
    for (int call = 0; call < calls; ++call) {
      zorvik_bench::SortCopy(from, into);
      benchmark::DoNotOptimize(into.data());
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / calls);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorvik_bench;
  benchmark::RegisterBenchmark("FixedInput", FixedInput);
  std::vector<std::string> arguments = {argv[0]};
  if (IsSmoke(argc, argv)) {
    arguments.push_back("--benchmark_min_time=0.001");
  }
  std::vector<char*> pointers;
  for (auto& argument : arguments) {
    pointers.push_back(&argument[0]);
  }
  int count = static_cast<int>(pointers.size());
  benchmark::Initialize(&count, pointers.data());
  ResultReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintResult("plain_ns", PlainLoopNanoseconds(IsSmoke(argc, argv)));
  return 0;
}
