// The median of per-round ratios and its order-statistic interval.
#include "model/paired_ratio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/statistics.h"

namespace zorvik {
namespace model {

OrderStatisticCut MedianIntervalCut(std::size_t n, double confidence) {
  if (n == 0) {
    return {0, 0.0};
  }
  // The binomial probabilities in log space: 0.5^n underflows beyond some
  // thousand rounds.
  const auto count = static_cast<double>(n);
  const auto probability = [count](std::size_t below) {
    const auto k = static_cast<double>(below);
    return std::exp(std::lgamma(count + 1.0) - std::lgamma(k + 1.0) - std::lgamma(count - k + 1.0) -
                    count * std::log(2.0));
  };
  double atOrBelow = probability(0);  // P(B <= cut)
  // Cutting nothing is the fallback, kept even when its coverage is below the confidence: five
  // ratios give 1 - 2/32 = 0.9375 and still return cut 0.
  OrderStatisticCut chosen{0, 1.0 - 2.0 * atOrBelow};
  // The cut stays below half, so that r(cut+1) <= median <= r(n-cut).
  for (std::size_t cut = 1; 2 * cut + 1 <= n; ++cut) {
    atOrBelow += probability(cut);
    const double coverage = 1.0 - 2.0 * atOrBelow;
    // Coverage only falls as the cut grows, so the first cut below the confidence ends the search.
    // With nine ratios at 0.95, cut 1 gives 1 - 20/512 = 0.961 and is kept; cut 2 gives 0.820 and
    // stops it.
    if (coverage < confidence) {
      break;
    }
    chosen = {cut, coverage};
  }
  return chosen;
}

PairedRatio MedianPairedRatio(const std::vector<double>& baseline,
                              const std::vector<double>& benchmark, double confidence) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (baseline.size() != benchmark.size()) {
    return {kNaN, kNaN, kNaN, kNaN, 0};
  }
  std::vector<double> ratios;
  ratios.reserve(baseline.size());
  for (std::size_t i = 0; i < baseline.size(); ++i) {
    const double base = baseline[i];
    // A NaN baseline fails the first comparison. NaNs must be gone before the sort, whose ordering
    // they would break; an infinite benchmark time stays in as an infinite ratio.
    if (base > 0.0 && std::isfinite(base) && !std::isnan(benchmark[i])) {
      ratios.push_back(benchmark[i] / base);
    }
  }
  if (ratios.empty()) {
    return {kNaN, kNaN, kNaN, kNaN, 0};
  }
  std::sort(ratios.begin(), ratios.end());
  const OrderStatisticCut cut = MedianIntervalCut(ratios.size(), std::clamp(confidence, 0.0, 1.0));
  // The cut stays below half the count, so the low index never passes the high one.
  return {SortedQuantile(ratios, 0.5), ratios[cut.cut], ratios[ratios.size() - 1 - cut.cut],
          cut.coverage, ratios.size()};
}

}  // namespace model
}  // namespace zorvik
