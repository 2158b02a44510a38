// A suite in Google Benchmark's style that runs quickly: the state loop's
// forms, its timing controls, counters, a label, threads and skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void BM_range_for(benchmark::State& state) {
  std::vector<int> data(static_cast<std::size_t>(state.range(0)), 3);
  for (auto _ : state) {
    int sum = 0;
    for (int value : data) {
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  // Totals are set after the loop, when iterations() is final. With 64 elements an iteration
  // counts 64 items, and 256 bytes where int has four.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0) *
                          static_cast<std::int64_t>(sizeof(int)));
  state.SetLabel("sum of ints");
  state.counters["size"] = static_cast<double>(state.range(0));
  // The flag decides how the raw count is reported: kIsRate divides it by the elapsed time, while
  // kAvgIterations below divides by the iterations, so twice the count comes out as 2.
  state.counters["sums_rate"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["per_iteration"] = benchmark::Counter(static_cast<double>(state.iterations() * 2),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_range_for)->Arg(64);

void BM_keep_running(benchmark::State& state) {
  std::int64_t calls = 0;
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(++calls);
  }
  // One call per pass, so the average must be 1.
  state.counters["calls_per_iteration"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_keep_running)->Unit(benchmark::kMicrosecond);

void BM_batch(benchmark::State& state) {
  std::int64_t batches = 0;
  // The last batch may overshoot: 20 iterations in steps of 7 take three batches, 21 iterations in
  // all.
  while (state.KeepRunningBatch(7)) {
    benchmark::DoNotOptimize(++batches);
  }
  state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_batch)->Iterations(20);

void BM_paused(benchmark::State& state) {
  std::vector<int> data(256);
  for (auto _ : state) {
    // The refill has to be repeated in each iteration but is setup, so it sits between pause and
    // resume.
    state.PauseTiming();
    for (std::size_t i = 0; i < data.size(); ++i) {
      data[i] = static_cast<int>(data.size() - i);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(data.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_paused)->Iterations(1000);

// Waits by polling the clock instead of sleeping, so the span costs CPU time as well as wall time
// and would show in either if it were counted.
void Spin(std::chrono::microseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// 20 us of paused work per iteration around almost no timed work: the pause
// must leave the 20 us out.
void BM_pause_spin(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Spin(std::chrono::microseconds(20));
    state.ResumeTiming();
    benchmark::DoNotOptimize(state.iterations());
  }
}
BENCHMARK(BM_pause_spin)->Iterations(10)->Repetitions(3);

// 2 ms of work before the loop and 2 ms after it, around almost no timed
// work: the loop's CPU time, as its wall time, must leave them out.
void BM_around_spin(benchmark::State& state) {
  Spin(std::chrono::microseconds(2000));
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.iterations());
  }
  Spin(std::chrono::microseconds(2000));
}
// Few iterations make a leak plain: 4 ms spread over 10 would add 400 us to each.
BENCHMARK(BM_around_spin)->Iterations(10)->Repetitions(3);

void BM_manual(benchmark::State& state) {
  for (auto _ : state) {
    state.SetIterationTime(0.000002);  // 2 us, whatever the clock says
  }
}
// The reported time comes from SetIterationTime because of UseManualTime; 50 iterations add up to
// 100 us.
BENCHMARK(BM_manual)->UseManualTime()->Iterations(50);

void BM_threads(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.thread_index() + state.threads());
  }
  // Counters are summed over the threads before kAvgThreads divides: two threads give 2 / 2 = 1,
  // the same as one thread.
  state.counters["share"] = benchmark::Counter(1, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_threads)->Threads(1)->Threads(2)->UseRealTime();

void BM_skipped(benchmark::State& state) {
  if (state.range(0) > 1) {
    // No return is needed here, since a state skipped before its loop runs the range-for zero
    // times. Arg(1) runs normally and Arg(2) reports the error.
    state.SkipWithError("too large for this host");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.range(0));
  }
}
BENCHMARK(BM_skipped)->Arg(1)->Arg(2);

void BM_skipped_in_loop(benchmark::State& state) {
  for (auto _ : state) {
    state.SkipWithError("failed inside the loop");
    // The range-for keeps its own count, which a skip inside the loop does not reset, so the body
    // must break out itself.
    break;
  }
}
BENCHMARK(BM_skipped_in_loop);

// A linear body over a range: its entries form a family whose curve is fitted.
void BM_linear(benchmark::State& state) {
  std::vector<int> data(static_cast<std::size_t>(state.range(0)), 1);
  for (auto _ : state) {
    int sum = 0;
    for (int value : data) {
      // Hiding every addition keeps the compiler from folding or vectorising the sum, so the time
      // grows with the size.
      benchmark::DoNotOptimize(sum += value);
    }
  }
  // Supplies the N of the fit; the range gives 64, 256, 1024 and 4096.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_linear)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oN);

class Counted : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    ++setups;
    values.assign(static_cast<std::size_t>(state.range(0)), 1);
  }
  void TearDown(benchmark::State&) override { values.clear(); }
  std::vector<int> values;
  int setups = 0;
};
BENCHMARK_DEFINE_F(Counted, Sum)(benchmark::State& state) {
  for (auto _ : state) {
    int sum = 0;
    for (int value : values) {
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  // Reports 1 when the hook ran before the body.
  state.counters["set_up"] = setups > 0 ? 1 : 0;
}
BENCHMARK_REGISTER_F(Counted, Sum)->Arg(32);

// Global because the Setup callback captures nothing and the body has to read what it counted.
int setupCalls = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void BM_with_setup(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(setupCalls);
  }
  state.counters["setup_ran"] = setupCalls > 0 ? 1 : 0;
}
BENCHMARK(BM_with_setup)->Setup([](const benchmark::State&) { ++setupCalls; });

}  // namespace

int main(int argc, char** argv) {
  // Removes the flags it recognises from argv, so what remains for the check below is unknown and
  // ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // Set, the suite runs BM_registered alone.
  if (std::getenv("RUN_SUITE_CLEAR") != nullptr) {
    // Has to precede the registration below, which it would otherwise drop too.
    benchmark::ClearRegisteredBenchmarks();
  }
  benchmark::RegisterBenchmark(
      "BM_registered",
      [](benchmark::State& state, int step) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(step);
        }
      },
      3);
  benchmark::AddCustomContext("suite", "run_suite");
  // The verbosity is known once Initialize has read the flags, and context must be added before
  // the run that prints it.
  benchmark::AddCustomContext("verbosity", std::to_string(benchmark::GetBenchmarkVerbosity()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
