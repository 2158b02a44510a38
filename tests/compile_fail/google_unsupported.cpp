// Uses of Google Benchmark's interface that zorvik's header refuses, chosen by
// ZORVIK_GOOGLE_UNSUPPORTED; 0 is the well-formed control.
#include <benchmark/benchmark.h>

#include <vector>

// Compiled for every value of the macro, so the ordinary loop, range and registration are present
// in the refused cases too.
void BM_fine(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.range(0));
  }
}
// The argument is what state.range(0) reads in the loop.
BENCHMARK(BM_fine)->Arg(1);

#if ZORVIK_GOOGLE_UNSUPPORTED == 0
class Fine : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override { values.assign(8, 1); }
  void TearDown(benchmark::State&) override { values.clear(); }
  std::vector<int> values;
};
// The body can use values because the macro derives the benchmark's class from Fine.
BENCHMARK_F(Fine, Size)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(values.size());
  }
}
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Here the argument is a filter string; case 3 passes a reporter to the same function instead.
  benchmark::RunSpecifiedBenchmarks("BM_fine");
  benchmark::Shutdown();
}
#elif ZORVIK_GOOGLE_UNSUPPORTED == 1
class Quiet : public benchmark::ConsoleReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
};
#elif ZORVIK_GOOGLE_UNSUPPORTED == 2
class Lines : public benchmark::BenchmarkReporter {};
#elif ZORVIK_GOOGLE_UNSUPPORTED == 3
int main() {
  // A null pointer will do, as only the argument's type matters to the compiler.
  benchmark::BenchmarkReporter* reporter = nullptr;
  benchmark::RunSpecifiedBenchmarks(reporter);
}
#elif ZORVIK_GOOGLE_UNSUPPORTED == 4
class Allocations : public benchmark::MemoryManager {};
#elif ZORVIK_GOOGLE_UNSUPPORTED == 5
int main() {
  // The pointer's type is unrelated to MemoryManager, so this case tests the call apart from the
  // class in case 4.
  int* manager = nullptr;
  benchmark::RegisterMemoryManager(manager);
}
#endif
