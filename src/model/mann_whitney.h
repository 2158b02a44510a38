// The two-sided Mann-Whitney U test of two independent samples.
#ifndef ZORVIK_SRC_MODEL_MANN_WHITNEY_H
#define ZORVIK_SRC_MODEL_MANN_WHITNEY_H

#include <vector>

namespace zorvik {
namespace model {

struct UTest {
  // U of x: the pairs (x[i], y[j]) with x[i] > y[j], ties counting one half.
  double u;
  // The two-sided p-value, in [0, 1].
  double pValue;
  // Whether pValue comes from the exact distribution of U rather than the
  // normal approximation.
  bool exact;
};

// As scipy.stats.mannwhitneyu(x, y, alternative='two-sided') of SciPy 1.10
// computes it with method='auto': the exact distribution when the smaller
// sample has at most 8 values and no two values of the pooled samples are
// equal (-0.0 equals 0.0), otherwise the normal approximation with tie and
// continuity corrections. The exact case costs time and memory in proportion
// to x.size() * y.size() (times the smaller size, for the time). An empty side
// gives u 0 and pValue NaN; a NaN value gives u and pValue NaN, as SciPy does;
// exact is false in both cases. Infinities rank like any value, even -inf and
// +inf together, where SciPy 1.10 gives NaN: its ranking takes their NaN sum
// for a NaN value.
[[nodiscard]] UTest MannWhitneyU(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_MANN_WHITNEY_H
