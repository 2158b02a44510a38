// Summaries of one figure measured over several rounds.
#ifndef ZORVIK_BENCH_FIGURES_H
#define ZORVIK_BENCH_FIGURES_H

#include <algorithm>
#include <vector>

namespace zorvik_bench {

struct Summary {
  double median;
  double min;
  double max;
};

// Of a non-empty list.
inline Summary Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  return {median, values.front(), values.back()};
}

// The q-quantile of a non-empty list, interpolated between its neighbours.
inline double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = below + 1 < values.size() ? below + 1 : below;
  return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_FIGURES_H
