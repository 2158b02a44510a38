// Wilcoxon's signed-rank test of paired differences, and the interval for
// their centre that the same ranks give (Walsh averages).
#ifndef ZORVIK_SRC_MODEL_SIGNED_RANK_H
#define ZORVIK_SRC_MODEL_SIGNED_RANK_H

#include <cstddef>
#include <vector>

namespace zorvik {
namespace model {

struct SignedRankTest {
  // The sum of the ranks of |d| over the positive differences d, ties
  // taking their average rank.
  double positiveRanks;
  // The two-sided p-value, in [0, 1].
  double pValue;
  // Whether pValue comes from the exact distribution rather than the normal
  // approximation.
  bool exact;
  // The differences ranked: those that are not 0.
  std::size_t ranked;
};

// As scipy.stats.wilcoxon(d) of SciPy 1.10 computes it by default: zero
// differences are dropped, then the exact distribution when at most 50 are
// left and no two |d| are equal, otherwise the normal approximation with the
// tie correction and without a continuity correction. No differences left
// gives p 1; a NaN among them gives p NaN.
[[nodiscard]] SignedRankTest WilcoxonSignedRank(const std::vector<double>& differences);

// The smallest two-sided p-value of the exact test on n differences, all
// one way: 2 / 2^n, at most 1.
[[nodiscard]] double SmallestSignedRankP(std::size_t n);

// The centre of paired differences and a distribution-free interval for it,
// for differences drawn from a distribution symmetric about that centre.
struct ShiftInterval {
  // The Hodges-Lehmann estimate: the median of the Walsh averages
  // (d[i] + d[j]) / 2, i <= j.
  double estimate;
  double low;
  double high;
  // The probability that [low, high] holds the centre, from the exact
  // distribution of the signed-rank sum (its normal approximation above 100
  // differences): the smallest step at or above the confidence asked for, or
  // with too few differences for it, that of the widest interval, the
  // smallest to the largest Walsh average.
  double coverage;
};

// The interval between the (k+1)-th smallest and the (k+1)-th largest Walsh
// averages, k chosen so that the coverage, 1 - 2 P(W <= k), is at least
// `confidence`. Every figure NaN for no differences or a NaN among them.
[[nodiscard]] ShiftInterval WalshInterval(const std::vector<double>& differences,
                                          double confidence);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_SIGNED_RANK_H
