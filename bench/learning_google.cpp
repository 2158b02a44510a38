// The learning case under Google Benchmark: the same lookups over the same
// keys (drawn once from a constant seed; its loop runs them over and over),
// its own choice of iterations, its mean wall time per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lookup_bodies.h"
#include "plan.h"
#include "result_line.h"

namespace {

void Lookup(benchmark::State& state) {
  const std::vector<int> sorted = zorvik_bench::SortedEvens(state.range(0));
  const std::vector<int> keys = zorvik_bench::LookupKeys(state.range(0), 12345);
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zorvik_bench::LowerBound(sorted, keys[turn]));
    turn = turn + 1 == keys.size() ? 0 : turn + 1;
  }
}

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
  for (const std::int64_t n : kLookupSizes) {
    benchmark::RegisterBenchmark("Lookup", Lookup)->Arg(n);
  }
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
