// A run shaped like the demo's: one automatic baseline, then automatic, one-sample
// and sixty-sample benchmarks in its group. Calls Run without arguments.
#include "manual_clock.h"
#include "zorvik/zorvik.h"

DECLARE_BASELINE(ZorvikBenchTest, Baseline, 0, 710) { zorvik_test::AdvanceClock(2); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex1, 0, 710) { zorvik_test::AdvanceClock(5); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex2, 1, 710) { zorvik_test::AdvanceClock(5); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex3, 60, 710) { zorvik_test::AdvanceClock(4); }

int main() {
  zorvik::Run(0, nullptr);
  return 0;
}
