// The demo suite: one baseline and three benchmarks in the group ZorvikBenchTest.
#include <cmath>
#include <cstdlib>

#include "keep_result.h"
#include "zorvik/zorvik.h"

using zorvik_demo::HideValue;
using zorvik_demo::KeepResult;

// sin() of a literal is folded at compile time; HideValue keeps the constant
// out of the compiler's sight, so the code loads 3.14159265 and calls sin on
// every call. objdump -d of a -O2 build shows, in all four bodies, the call of
// sin (after rand and fmod) standing before the test of the process identifier;
// g++ folds the three identical benchmark bodies into one function.
DECLARE_BASELINE(ZorvikBenchTest, Baseline, 0, 7100000) {
  KeepResult(static_cast<float>(std::sin(HideValue(3.14159265))));
}

DECLARE_BENCHMARK(ZorvikBenchTest, Complex1, 0, 7100000) {
  KeepResult(static_cast<float>(std::sin(std::fmod(std::rand(), 3.14159265))));
}

DECLARE_BENCHMARK(ZorvikBenchTest, Complex2, 1, 7100000) {
  KeepResult(static_cast<float>(std::sin(std::fmod(std::rand(), 3.14159265))));
}

DECLARE_BENCHMARK(ZorvikBenchTest, Complex3, 60, 7100000) {
  KeepResult(static_cast<float>(std::sin(std::fmod(std::rand(), 3.14159265))));
}
