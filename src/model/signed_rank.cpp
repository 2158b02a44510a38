// Wilcoxon's signed-rank test and the Walsh-average interval.
#include "model/signed_rank.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {
namespace model {

namespace {

// Ranks paired differences to test whether their centre is 0 and to put an interval around it.
// Both use NullDistribution for small inputs and turn to a normal approximation through
// NormalTailBelow above their own size limits. The test sums the ranks of the positive
// differences, while the interval sorts all pairwise means and cuts equally many from each end.
// Zeros and ties move the test to the approximation, but the interval keeps them and chooses by
// size alone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Up to this many differences the test's p-value is exact, as SciPy's is.
constexpr std::size_t kMostExactTest = 50;
// Up to this many the interval's coverage is exact; its distribution costs
// n^3 / 2 steps.
constexpr std::size_t kMostExactInterval = 100;

// P(W = w) for w = 0 .. n(n+1)/2 under the null: each rank's sign a fair coin.
std::vector<double> NullDistribution(std::size_t n) {
  std::vector<double> probability(n * (n + 1) / 2 + 1, 0.0);
  probability[0] = 1.0;
  std::size_t top = 0;
  for (std::size_t rank = 1; rank <= n; ++rank) {
    top += rank;
    // Going down keeps probability[w - rank] at its value from before this rank; going up would
    // count the rank twice.
    for (std::size_t w = top; w >= rank; --w) {
      probability[w] = 0.5 * (probability[w] + probability[w - rank]);
    }
    // Sums below the rank cannot contain it, so only the half where its sign is negative remains.
    // For n = 2, rank 1 leaves {1/2, 1/2} and rank 2 makes all four sums 1/4.
    for (std::size_t w = std::min(rank, top + 1); w-- > 0;) {
      probability[w] *= 0.5;
    }
  }
  return probability;
}

// erfc keeps its precision far out in the tail, where 1 - erf would round to 0.
double NormalTailBelow(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

}  // namespace

double SmallestSignedRankP(std::size_t n) {
  // The cap keeps the cast to int in range and changes nothing, as 2^-1999 is already 0 in a
  // double. n = 5 gives 0.0625; n = 0 gives 2, cut to 1.
  return std::min(1.0, std::ldexp(2.0, -static_cast<int>(std::min<std::size_t>(n, 2000))));
}

SignedRankTest WilcoxonSignedRank(const std::vector<double>& differences) {
  std::vector<double> magnitudes;
  std::vector<bool> positive;
  bool zeros = false;
  for (const double d : differences) {
    if (std::isnan(d)) {
      return {kNaN, kNaN, false, 0};
    }
    if (d == 0.0) {
      zeros = true;
      continue;
    }
    magnitudes.push_back(std::fabs(d));
    positive.push_back(d > 0.0);
  }
  const std::size_t n = magnitudes.size();
  if (n == 0) {
    return {0.0, 1.0, false, 0};
  }
  // Average ranks of the magnitudes, and the tie correction's sum of t^3 - t.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) {
    order[i] = i;
  }
  // Indexes are sorted instead of the magnitudes, so that each magnitude still finds its sign in
  // `positive`.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return magnitudes[a] < magnitudes[b]; });
  double positiveRanks = 0.0;
  double tieSum = 0.0;
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first;
    while (last + 1 < n && magnitudes[order[last + 1]] == magnitudes[order[first]]) {
      ++last;
    }
    // Positions count from 0 and ranks from 1: a tie at positions 1 and 2 gives both rank 2.5 and
    // adds 2^3 - 2 = 6 to tieSum.
    const double rank = 0.5 * static_cast<double>(first + last) + 1.0;
    for (std::size_t i = first; i <= last; ++i) {
      positiveRanks += positive[order[i]] ? rank : 0.0;
    }
    const auto t = static_cast<double>(last - first + 1);
    tieSum += t * t * t - t;
    first = last + 1;
  }
  const auto count = static_cast<double>(n);
  const double centre = count * (count + 1.0) / 4.0;
  if (!zeros && tieSum == 0.0 && n <= kMostExactTest) {
    const std::vector<double> probability = NullDistribution(n);
    // Without ties every rank is whole, so the cast loses nothing.
    const auto w = static_cast<std::size_t>(positiveRanks);
    double tail = 0.0;
    // The tail on the observed side includes w itself. Three positive differences give w = 6 and p
    // = 2 * 1/8 = 0.25; w = 3, at the centre, gives 2 * 5/8, which is cut to 1.
    if (positiveRanks > centre) {
      for (std::size_t k = w; k < probability.size(); ++k) {
        tail += probability[k];
      }
    } else {
      for (std::size_t k = 0; k <= w; ++k) {
        tail += probability[k];
      }
    }
    return {positiveRanks, std::min(1.0, 2.0 * tail), true, n};
  }
  // Ties shrink the variance: two equal magnitudes give (30 - 3) / 24 = 1.125, against 1.25
  // untied.
  const double variance = (count * (count + 1.0) * (2.0 * count + 1.0) - 0.5 * tieSum) / 24.0;
  const double z = variance > 0.0 ? std::fabs(positiveRanks - centre) / std::sqrt(variance) : 0.0;
  return {positiveRanks, std::min(1.0, 2.0 * NormalTailBelow(-z)), false, n};
}

ShiftInterval WalshInterval(const std::vector<double>& differences, double confidence) {
  const std::size_t n = differences.size();
  if (n == 0 ||
      std::any_of(differences.begin(), differences.end(), [](double d) { return std::isnan(d); })) {
    return {kNaN, kNaN, kNaN, kNaN};
  }
  std::vector<double> walsh;
  walsh.reserve(n * (n + 1) / 2);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i; j < n; ++j) {
      walsh.push_back(0.5 * (differences[i] + differences[j]));
    }
  }
  std::sort(walsh.begin(), walsh.end());
  const std::size_t total = walsh.size();
  const double estimate =
      total % 2 == 1 ? walsh[total / 2] : 0.5 * (walsh[total / 2 - 1] + walsh[total / 2]);
  // atOrBelow(k) = P(W <= k); k stays below the middle, so low <= estimate <= high.
  std::vector<double> probability;
  if (n <= kMostExactInterval) {
    probability = NullDistribution(n);
  }
  const auto count = static_cast<double>(n);
  const double spread = std::sqrt(count * (count + 1.0) * (2.0 * count + 1.0) / 24.0);
  double cumulative = 0.0;
  const auto atOrBelow = [&](std::size_t k) {
    if (!probability.empty()) {
      // The exact branch adds to a running sum, so k must be passed as 0, 1, 2 and so on, once
      // each; a skipped or repeated call would spoil every later coverage.
      cumulative += probability[k];
      return cumulative;
    }
    return NormalTailBelow((static_cast<double>(k) + 0.5 - static_cast<double>(total) / 2.0) /
                           spread);
  };
  std::size_t cut = 0;
  double coverage = 1.0 - 2.0 * atOrBelow(0);
  // The bound keeps the lower index from passing the upper one. For n = 6 and confidence 0.9, the
  // coverages from k = 0 are 0.96875, 0.9375, 0.90625 and 0.84375, so cut stays at 2 and the
  // interval runs from walsh[2] to walsh[18].
  for (std::size_t k = 1; 2 * k + 1 <= total; ++k) {
    const double next = 1.0 - 2.0 * atOrBelow(k);
    if (next < confidence) {
      break;
    }
    cut = k;
    coverage = next;
  }
  return {estimate, walsh[cut], walsh[total - 1 - cut], std::max(0.0, coverage)};
}

}  // namespace model
}  // namespace zorvik
