// Summary statistics of a set of values, in the values' own unit.
#ifndef ZORVIK_SRC_MODEL_STATISTICS_H
#define ZORVIK_SRC_MODEL_STATISTICS_H

#include <cstddef>
#include <vector>

namespace zorvik {
namespace model {

// Every figure but count and coefficientOfVariation is in the unit of the
// values; coefficientOfVariation has none.
struct Statistics {
  std::size_t count;
  double min;
  double lowerQuartile;
  double median;
  double upperQuartile;
  double max;
  double mean;
  // With n - 1 in the denominator; 0 for a single value.
  double standardDeviation;
  // The median of |x - median|, unscaled: not multiplied by 1.4826 to estimate
  // a normal distribution's standard deviation.
  double medianAbsoluteDeviation;
  // standardDeviation / mean, so it takes the mean's sign; NaN when the mean is 0.
  double coefficientOfVariation;
};

// Quartiles and median interpolate linearly between order statistics ("type 7",
// numpy's default). Empty input: count 0 and every figure NaN. A NaN among the
// values makes every figure NaN, count still the number of values.
[[nodiscard]] Statistics Summarize(std::vector<double> values);

// The p-quantile of values sorted in ascending order, by the same interpolation;
// p is clamped to [0, 1]. NaN for no values or a NaN p.
[[nodiscard]] double SortedQuantile(const std::vector<double>& sorted, double p);

// The p-quantile of the standard normal distribution: the z with
// P(Z <= z) = p; -inf for 0, +inf for 1, NaN outside [0, 1].
[[nodiscard]] double NormalQuantile(double p);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_STATISTICS_H
