// Order statistics, moments and spread of a set of values.
#include "model/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {
namespace model {

double SortedQuantile(const std::vector<double>& sorted, double p) {
  if (sorted.empty() || std::isnan(p)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double position = std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const auto lowIndex = static_cast<std::size_t>(std::floor(position));
  const double fraction = position - static_cast<double>(lowIndex);
  const double low = sorted[lowIndex];
  // Returning the order statistic itself when there is nothing to interpolate
  // keeps infinities from turning into NaN (0 * inf, inf - inf).
  if (fraction == 0.0 || low == sorted[lowIndex + 1]) {
    return low;
  }
  // Two statements: clang contracts a * b + c within one expression into a
  // fused multiply-add by default, which would change the last bit on some
  // machines and not on others.
  const double step = fraction * (sorted[lowIndex + 1] - low);
  return low + step;
}

Statistics Summarize(std::vector<double> values) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  Statistics result{values.size(), kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  if (values.empty() ||
      std::any_of(values.begin(), values.end(), [](double x) { return std::isnan(x); })) {
    return result;
  }
  std::sort(values.begin(), values.end());
  const auto count = static_cast<double>(values.size());
  result.min = values.front();
  result.max = values.back();
  result.lowerQuartile = SortedQuantile(values, 0.25);
  result.median = SortedQuantile(values, 0.5);
  result.upperQuartile = SortedQuantile(values, 0.75);

  double sum = 0.0;
  for (const double x : values) {
    sum += x;
  }
  // Rounding may carry the plain mean just outside [min, max], and off a set
  // of equal values, whose deviation must then be exactly 0.
  result.mean = std::clamp(sum / count, result.min, result.max);

  double squares = 0.0;
  for (const double x : values) {
    squares += (x - result.mean) * (x - result.mean);
  }
  result.standardDeviation = values.size() == 1 ? 0.0 : std::sqrt(squares / (count - 1.0));
  result.coefficientOfVariation =
      result.mean == 0.0 ? kNaN : result.standardDeviation / result.mean;

  bool undefinedDeviation = false;  // an infinity less an infinite median
  for (double& x : values) {
    x = std::fabs(x - result.median);
    undefinedDeviation = undefinedDeviation || std::isnan(x);
  }
  if (!undefinedDeviation) {
    std::sort(values.begin(), values.end());
    result.medianAbsoluteDeviation = SortedQuantile(values, 0.5);
  }
  return result;
}

double NormalQuantile(double p) {
  if (!(p >= 0.0 && p <= 1.0)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (p == 0.0 || p == 1.0) {
    return p == 0.0 ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  // Bisection on the distribution function: slow, but exact to the last
  // digits, and called a few times a comparison.
  double low = -40.0;
  double high = 40.0;
  for (int step = 0; step < 200 && high - low > 1e-15; ++step) {
    const double middle = 0.5 * (low + high);
    (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

}  // namespace model
}  // namespace zorvik
