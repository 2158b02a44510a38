// Parameterised benchmarks: sorting shuffled integers and filling containers over many sizes.
#include <zorvik/zorvik.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

// Arg() integers 0 to Arg() - 1 shuffled, made in SetUp, outside the timed
// span. Each call sorts a fresh copy: the copy costs the same for every
// algorithm and keeps a call from sorting sorted data. The shuffle comes from
// the sample's seed: one fixed order, sorted sample after sample, would teach
// the processor's branch predictor its comparisons, and the times would fall
// as the entry ran. Both algorithms meet the same orders, sample by sample.
class ShuffledInts : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    shuffled.resize(static_cast<std::size_t>(Arg()));
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937_64(SampleSeed()));
    work = shuffled;
  }

 protected:
  std::vector<int>& FreshCopy() {
    std::copy(shuffled.begin(), shuffled.end(), work.begin());
    return work;
  }

 private:
  std::vector<int> shuffled;
  std::vector<int> work;
};

// Sort.Insertion/8, /64, /512 and /4096: the reference of each size.
DECLARE_BASELINE_PF(Sort, Insertion, ShuffledInts, 30, zorvik::kAutoOps,
                    zorvik::Range(8, 4096, 8)) {
  std::vector<int>& values = FreshCopy();
  for (std::size_t i = 1; i < values.size(); ++i) {
    const int value = values[i];
    std::size_t j = i;
    for (; j > 0 && values[j - 1] > value; --j) {
      values[j] = values[j - 1];
    }
    values[j] = value;
  }
  zorvik::DoNotOptimize(values.data());
  zorvik::ClobberMemory();
}

// Each compared with Sort.Insertion of the same size.
DECLARE_BENCHMARK_PF(Sort, Std, ShuffledInts, 30, zorvik::kAutoOps, zorvik::Range(8, 4096, 8)) {
  std::vector<int>& values = FreshCopy();
  std::sort(values.begin(), values.end());
  zorvik::DoNotOptimize(values.data());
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
