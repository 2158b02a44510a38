// The threads table under zorvik: both counters at 1, 2 and 4 threads, and a
// body that sleeps. Run through zorvik::Main, so that --json writes the figures.
#include "thread_bodies.h"
#include "zorvik/zorvik.h"

DECLARE_BASELINE_MT(Counter, Shared, 0, zorvik::kAutoOps, zorvik::Threads(1, 2, 4)) {
  bench::AddShared();
}
DECLARE_BENCHMARK_MT(Counter, Own, 0, zorvik::kAutoOps, zorvik::Threads(1, 2, 4)) {
  bench::AddOwn(ThreadIndex());
}
DECLARE_BENCHMARK(Sleep, OneMillisecond, 0, zorvik::kAutoOps) { bench::SleepOneMillisecond(); }

int main(int argc, char** argv) { return zorvik::Main(argc, argv); }
