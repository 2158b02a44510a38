// How far apart two entries' best times are, with the uncertainty of rounds.
#ifndef ZORVIK_SRC_MODEL_RATIO_INTERVAL_H
#define ZORVIK_SRC_MODEL_RATIO_INTERVAL_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvik {
namespace model {

// Unitless ratios of times; low <= ratio <= high.
struct RatioInterval {
  double ratio;
  double low;
  double high;
};

// ratio = min(benchmark) / min(baseline), of per-call times where element i of
// each vector was measured in round i, and a percentile bootstrap interval at
// the given confidence (clamped to [0, 1]): resamples of the round indexes with
// replacement, the same indexes for both sides. The same seed gives the same
// interval on every platform and standard library. Sizes that differ, no
// rounds, or a NaN time give NaN throughout; a baseline whose best is not
// positive and finite gives the bare ratio (possibly infinite or NaN) as all
// three, and so do 0 resamples.
[[nodiscard]] RatioInterval BestRatioInterval(const std::vector<double>& baseline,
                                              const std::vector<double>& benchmark,
                                              std::uint64_t seed, std::size_t resamples = 2000,
                                              double confidence = 0.95);

// The larger over the smaller of the best of the first half of the samples and
// the best of the second half, the middle sample of an odd count in the first
// half: a check for drift, 1 or more for positive times. 1.0 for fewer than 2
// samples or equal bests (0 included), infinity when only one best is 0, NaN
// for a NaN sample.
[[nodiscard]] double HalvesRatio(const std::vector<double>& samples);

// How much slower `samples` ran in their first `rounds` rounds than at their
// best over all of them: the best of samples[0, rounds) over the best of all,
// 1 or more for positive times. 1.0 when `rounds` is 0 or covers every sample,
// or when the best is 0; NaN for a NaN sample. An entry that left the rounds
// early was taken in those first rounds, so this says how slow the host was
// throughout its samples, as an entry that stayed on saw it.
[[nodiscard]] double SlowdownOverRounds(const std::vector<double>& samples, std::size_t rounds);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RATIO_INTERVAL_H
