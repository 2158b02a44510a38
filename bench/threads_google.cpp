// The threads table under Google Benchmark: the same bodies, ->Threads(N).
#include <benchmark/benchmark.h>

#include "thread_bodies.h"

namespace {

// Wraps the out-of-line bodies in Google Benchmark loops: the two counters run at 1, 2 and 4
// threads, the sleep at the default.
void CounterShared(benchmark::State& state) {
  for (auto _ : state) {
    bench::AddShared();
  }
}

void CounterOwn(benchmark::State& state) {
  // Read before the loop, so the lookup isn't part of the iterations.
  const int index = state.thread_index();
  for (auto _ : state) {
    bench::AddOwn(index);
  }
}

void SleepOneMillisecond(benchmark::State& state) {
  for (auto _ : state) {
    bench::SleepOneMillisecond();
  }
}

}  // namespace

BENCHMARK(CounterShared)->Threads(1)->Threads(2)->Threads(4);
BENCHMARK(CounterOwn)->Threads(1)->Threads(2)->Threads(4);
BENCHMARK(SleepOneMillisecond);

BENCHMARK_MAIN();
