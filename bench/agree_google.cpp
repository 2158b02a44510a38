// Google Benchmark's figures for the three bodies: its own loop around each
// body, its own choice of iterations, its mean wall time per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bodies.h"
#include "plan.h"
#include "result_line.h"

namespace {

void Empty(benchmark::State& state) {
  for (auto _ : state) {
    zorvik_bench::EmptyBody();
  }
}

void Sine(benchmark::State& state) {
  for (auto _ : state) {
    zorvik_bench::SineOfConstant();
  }
}

void Random(benchmark::State& state) {
  for (auto _ : state) {
    zorvik_bench::SineOfRandom();
  }
}

// Hands each run's figure on instead of printing Google Benchmark's report.
class ResultReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      zorvik_bench::PrintResult(run.benchmark_name(), run.real_accumulated_time * 1e9 /
                                                          static_cast<double>(run.iterations));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace zorvik_bench;
  void (*const functions[])(benchmark::State&) = {Empty, Sine, Random};
  for (std::size_t i = 0; i < sizeof(kBodies) / sizeof(kBodies[0]); ++i) {
    benchmark::RegisterBenchmark(kBodies[i].key, functions[i]);
  }

  // Its defaults, except for a smoke run.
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
  return 0;
}
