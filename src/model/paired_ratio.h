// The median of paired per-round ratios, with a distribution-free interval.
#ifndef ZORVIK_SRC_MODEL_PAIRED_RATIO_H
#define ZORVIK_SRC_MODEL_PAIRED_RATIO_H

#include <cstddef>
#include <vector>

namespace zorvik {
namespace model {

// Unitless ratios; low <= ratio <= high whenever ratio is a number.
struct PairedRatio {
  // The median of benchmark[i] / baseline[i] over the rounds i.
  double ratio;
  double low;
  double high;
  // The interval's own coverage of the median ratio, which order statistics
  // reach only in steps: the smallest at or above the confidence asked for,
  // or, with too few rounds for it, that of the widest interval (min to max).
  double confidence;
  std::size_t rounds;
};

// Element i of both vectors was measured in round i, so each round's ratio
// cancels what that round's host state did to both sides alike. The interval
// runs between two order statistics of the sorted ratios, chosen by the
// binomial distribution with p = 1/2: whatever the noise's distribution, the
// population median of the ratios lies between them with the stated
// confidence, and the sample median (the figure) always does. Rounds whose
// baseline time is not positive and finite, or with a NaN, are left out;
// sizes that differ, or no rounds left, give NaN throughout and 0 rounds.
[[nodiscard]] PairedRatio MedianPairedRatio(const std::vector<double>& baseline,
                                            const std::vector<double>& benchmark,
                                            double confidence = 0.95);

// The number k of ratios cut from each end of n sorted ones, so that
// [r(k+1), r(n-k)] covers the median with at least `confidence`; 0 when even
// min to max falls short. With its coverage 1 - 2 P(B <= k), B ~ Bin(n, 1/2).
struct OrderStatisticCut {
  std::size_t cut;
  double coverage;
};
[[nodiscard]] OrderStatisticCut MedianIntervalCut(std::size_t n, double confidence);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_PAIRED_RATIO_H
