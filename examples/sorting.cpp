// Parameterised benchmarks: sorting shuffled integers and filling containers over many sizes.
#include <zorvik/zorvik.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

// Arg() integers 0 to Arg() - 1, shuffled anew for each call of the coming
// sample, made in SetUp, outside the timed span: each call sorts the next
// input, so no call sorts sorted data and none pays for a copy. The inputs
// take CallsPerSample() * Arg() ints; --sample-time bounds the calls, and so
// the memory. Each call's order is its own: one order sorted call after call
// teaches the processor's branch predictor its comparisons within the first
// sample, and every sample would read that trained predictor. The shuffles
// come from the sample's seed, so both algorithms meet the same orders.
class ShuffledInts : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    const auto size = static_cast<std::size_t>(Arg());
    std::vector<int> shuffled(size);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::mt19937_64 engine(SampleSeed());
    inputs.resize(static_cast<std::size_t>(CallsPerSample()) * size);
    for (std::size_t at = 0; at < inputs.size(); at += size) {
      std::shuffle(shuffled.begin(), shuffled.end(), engine);
      std::copy(shuffled.begin(), shuffled.end(), inputs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    next = inputs.data();
  }

 protected:
  // The next call's input: Arg() ints.
  int* NextInput() {
    int* const input = next;
    next += Arg();
    return input;
  }

 private:
  std::vector<int> inputs;
  int* next = nullptr;
};

// Sort.Insertion/8, /64, /512 and /4096: the reference of each size.
DECLARE_BASELINE_PF(Sort, Insertion, ShuffledInts, 30, zorvik::kAutoOps,
                    zorvik::Range(8, 4096, 8)) {
  int* const values = NextInput();
  const auto size = static_cast<std::size_t>(Arg());
  for (std::size_t i = 1; i < size; ++i) {
    const int value = values[i];
    std::size_t j = i;
    for (; j > 0 && values[j - 1] > value; --j) {
      values[j] = values[j - 1];
    }
    values[j] = value;
  }
  zorvik::DoNotOptimize(values);
  zorvik::ClobberMemory();
}

// Each compared with Sort.Insertion of the same size.
DECLARE_BENCHMARK_PF(Sort, Std, ShuffledInts, 30, zorvik::kAutoOps, zorvik::Range(8, 4096, 8)) {
  int* const values = NextInput();
  std::sort(values, values + Arg());
  zorvik::DoNotOptimize(values);
  zorvik::ClobberMemory();
}

// Without a fixture the body reads Arg() itself.
DECLARE_BASELINE_P(Fill, Vector, 30, zorvik::kAutoOps, zorvik::Values(8, 64, 512, 4096)) {
  std::vector<int> values(static_cast<std::size_t>(Arg()), 1);
  zorvik::DoNotOptimize(values.data());
  zorvik::ClobberMemory();
}

DECLARE_BENCHMARK_P(Fill, Deque, 30, zorvik::kAutoOps, zorvik::Values(8, 64, 512, 4096)) {
  std::deque<int> values(static_cast<std::size_t>(Arg()), 1);
  zorvik::DoNotOptimize(values.back());
  zorvik::ClobberMemory();
}
