// Ranks, the exact null distribution of U, and its normal approximation.
#include "model/mann_whitney.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace zorvik {
namespace model {

namespace {

// SciPy's method='auto' takes the exact distribution up to this many values in
// the smaller sample.
constexpr std::size_t kExactMaxSmallerSize = 8;

// P(U <= k) under the null hypothesis, for samples of m and n values without
// ties and k <= m * n. The number of arrangements with U = j is the number of
// partitions of j into at most m parts of at most n each: the coefficient of
// q^j in prod_{i=1..m} (1 - q^(n+i)) / (1 - q^i). Dividing by the (1 - q^i)
// first gives the partitions into at most m parts, by sums of nonnegative
// counts; the numerator then removes those with a part above n. For
// k <= m * n / 2 the counts removed stay within a small factor of those kept,
// so the subtraction loses little precision.
double CumulativeProbability(std::size_t m, std::size_t n, std::size_t k) {
  if (m > n) {
    std::swap(m, n);
  }
  std::vector<double> ways(k + 1, 0.0);
  ways[0] = 1.0;
  for (std::size_t part = 1; part <= m; ++part) {
    for (std::size_t j = part; j <= k; ++j) {
      ways[j] += ways[j - part];
    }
  }
  for (std::size_t i = 1; i <= m; ++i) {
    for (std::size_t j = k; j >= n + i; --j) {
      ways[j] -= ways[j - n - i];
    }
  }
  double favourable = 0.0;
  for (const double count : ways) {
    favourable += count;
  }
  double arrangements = 1.0;  // (m + n) choose m
  for (std::size_t i = 1; i <= m; ++i) {
    arrangements = arrangements * static_cast<double>(n + i) / static_cast<double>(i);
  }
  return favourable / arrangements;
}

}  // namespace

UTest MannWhitneyU(const std::vector<double>& x, const std::vector<double>& y) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const auto isNaN = [](double value) { return std::isnan(value); };
  if (std::any_of(x.begin(), x.end(), isNaN) || std::any_of(y.begin(), y.end(), isNaN)) {
    return {kNaN, kNaN, false};
  }
  if (x.empty() || y.empty()) {
    return {0.0, kNaN, false};
  }

  // The pooled values, each marked with whether it comes from x.
  std::vector<std::pair<double, bool>> pooled;
  pooled.reserve(x.size() + y.size());
  for (const double value : x) {
    pooled.emplace_back(value, true);
  }
  for (const double value : y) {
    pooled.emplace_back(value, false);
  }
  std::sort(pooled.begin(), pooled.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  // x's rank sum, with tied values sharing their mean rank, and the tie term
  // sum(t^3 - t) over the groups of t equal values.
  double xRankSum = 0.0;
  double tieTerm = 0.0;
  for (std::size_t first = 0; first < pooled.size();) {
    std::size_t end = first + 1;
    while (end < pooled.size() && pooled[end].first == pooled[first].first) {
      ++end;
    }
    const double meanRank = static_cast<double>(first + 1 + end) / 2.0;
    for (std::size_t i = first; i < end; ++i) {
      if (pooled[i].second) {
        xRankSum += meanRank;
      }
    }
    const auto t = static_cast<double>(end - first);
    tieTerm += t * t * t - t;
    first = end;
  }

  const auto n1 = static_cast<double>(x.size());
  const auto n2 = static_cast<double>(y.size());
  const double u1 = xRankSum - n1 * (n1 + 1.0) / 2.0;
  const double larger = std::max(u1, n1 * n2 - u1);

  if (std::min(x.size(), y.size()) <= kExactMaxSmallerSize && tieTerm == 0.0) {
    // Twice P(U >= larger), which by symmetry is P(U <= n1 * n2 - larger).
    const auto k = static_cast<std::size_t>(n1 * n2 - larger);
    const double p = 2.0 * CumulativeProbability(x.size(), y.size(), k);
    return {u1, std::min(p, 1.0), true};
  }

  const double n = n1 + n2;
  const double sigma = std::sqrt(n1 * n2 / 12.0 * ((n + 1.0) - tieTerm / (n * (n - 1.0))));
  if (sigma == 0.0) {
    // Every value equal: U is its mean, and SciPy's z is -0.5 / 0, p 1.
    return {u1, 1.0, false};
  }
  const double z = (larger - n1 * n2 / 2.0 - 0.5) / sigma;
  // 2 * P(Z > z) for a standard normal Z.
  const double p = std::erfc(z / std::sqrt(2.0));
  return {u1, std::min(p, 1.0), false};
}

}  // namespace model
}  // namespace zorvik
