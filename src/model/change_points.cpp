// E-divisive means over a series of figures, and the newest value's rank.
#include "model/change_points.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/process_statistics.h"
#include "model/statistics.h"
#include "model/uniform_index.h"

namespace zorvik {
namespace model {

namespace {

constexpr double kIntervalConfidence = 0.95;

struct BestSplit {
  std::size_t split = 0;
  double divergence = -1.0;
};

// The split of `values` with the largest divergence, each side at least
// `minimum` long. The sums of distances within the left part, within the
// right part and across are updated as the split moves right, so the whole
// search costs O(n^2).
BestSplit BestSplitOf(const std::vector<double>& values, std::size_t minimum) {
  const std::size_t n = values.size();
  BestSplit best;
  if (n < 2 * minimum || minimum == 0) {
    return best;
  }
  // Distances of each value to all the others.
  std::vector<double> toAll(n, 0.0);
  double total = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const double d = std::fabs(values[i] - values[j]);
      toAll[i] += d;
      toAll[j] += d;
      total += d;
    }
  }
  double within = 0.0;  // pairs in [0, split)
  double across = 0.0;
  double right = total;  // pairs in [split, n)
  for (std::size_t split = 1; split < n; ++split) {
    // values[split - 1] moves from the right part to the left.
    const std::size_t moved = split - 1;
    double toLeft = 0.0;
    for (std::size_t i = 0; i < moved; ++i) {
      toLeft += std::fabs(values[moved] - values[i]);
    }
    const double toRight = toAll[moved] - toLeft;
    within += toLeft;
    across += toRight - toLeft;
    right -= toRight;
    if (split < minimum || n - split < minimum) {
      continue;
    }
    const auto left = static_cast<double>(split);
    const auto rest = static_cast<double>(n - split);
    const double meanAcross = across / (left * rest);
    const double meanLeft = split > 1 ? within / (left * (left - 1) / 2) : 0.0;
    const double meanRight = n - split > 1 ? right / (rest * (rest - 1) / 2) : 0.0;
    const double divergence =
        left * rest / static_cast<double>(n) * (2 * meanAcross - meanLeft - meanRight);
    if (divergence > best.divergence) {
      best = {split, divergence};
    }
  }
  return best;
}

// The share of shuffles of the segment whose best split diverges at least as
// much, counting the segment itself.
double PermutationP(std::vector<double> segment, double divergence,
                    const ChangePointSettings& settings, std::mt19937_64& engine) {
  std::size_t asLarge = 0;
  for (std::size_t i = 0; i < settings.permutations; ++i) {
    Shuffle(segment, engine);
    if (BestSplitOf(segment, settings.minimumSegment).divergence >= divergence) {
      ++asLarge;
    }
  }
  return static_cast<double>(asLarge + 1) / static_cast<double>(settings.permutations + 1);
}

std::vector<double> Part(const std::vector<double>& series, std::size_t begin, std::size_t end) {
  return {series.begin() + static_cast<std::ptrdiff_t>(begin),
          series.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

double SplitDivergence(const std::vector<double>& values, std::size_t split) {
  const std::size_t n = values.size();
  const auto mean = [&](std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, bool same) {
    double sum = 0.0;
    double pairs = 0.0;
    for (std::size_t i = a0; i < a1; ++i) {
      for (std::size_t j = same ? i + 1 : b0; j < b1; ++j) {
        sum += std::fabs(values[i] - values[j]);
        pairs += 1.0;
      }
    }
    return pairs > 0 ? sum / pairs : 0.0;
  };
  const auto left = static_cast<double>(split);
  const auto rest = static_cast<double>(n - split);
  return left * rest / static_cast<double>(n) *
         (2 * mean(0, split, split, n, false) - mean(0, split, 0, split, true) -
          mean(split, n, split, n, true));
}

std::vector<ChangePoint> FindChangePoints(const std::vector<double>& series,
                                          const ChangePointSettings& settings) {
  std::mt19937_64 engine(settings.seed);
  // The segments' bounds, split one at a time: the most divergent split of
  // any segment goes first, and the search ends at the first that is not
  // significant.
  std::vector<std::size_t> bounds = {0, series.size()};
  for (;;) {
    BestSplit best;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t s = 0; s + 1 < bounds.size(); ++s) {
      const BestSplit split =
          BestSplitOf(Part(series, bounds[s], bounds[s + 1]), settings.minimumSegment);
      if (split.divergence > best.divergence) {
        best = split;
        begin = bounds[s];
        end = bounds[s + 1];
      }
    }
    if (best.divergence <= 0.0) {
      break;
    }
    const double p = PermutationP(Part(series, begin, end), best.divergence, settings, engine);
    if (p > settings.alpha) {
      break;
    }
    const std::size_t index = begin + best.split;
    bounds.insert(std::upper_bound(bounds.begin(), bounds.end(), index), index);
  }
  std::vector<double> pValues(bounds.size() - 2, 1.0);

  // Each split tested again on its two neighbouring segments alone, the
  // weakest that is no longer significant merged away first: a split found
  // early on a long segment may be explained by the ones found after it.
  for (;;) {
    double weakest = 0.0;
    std::size_t at = 0;
    for (std::size_t s = 1; s + 1 < bounds.size(); ++s) {
      const std::vector<double> both = Part(series, bounds[s - 1], bounds[s + 1]);
      const double divergence = SplitDivergence(both, bounds[s] - bounds[s - 1]);
      const double p = PermutationP(both, divergence, settings, engine);
      pValues[s - 1] = p;
      if (p > settings.alpha && p > weakest) {
        weakest = p;
        at = s;
      }
    }
    if (at == 0) {
      break;
    }
    bounds.erase(bounds.begin() + static_cast<std::ptrdiff_t>(at));
    pValues.erase(pValues.begin() + static_cast<std::ptrdiff_t>(at - 1));
  }

  std::vector<ChangePoint> points;
  for (std::size_t s = 1; s + 1 < bounds.size(); ++s) {
    ChangePoint point;
    point.index = bounds[s];
    point.pValue = pValues[s - 1];
    const std::vector<double> before = Part(series, bounds[s - 1], bounds[s]);
    const std::vector<double> after = Part(series, bounds[s], bounds[s + 1]);
    point.before = Summarize(before).median;
    point.after = Summarize(after).median;
    point.change = point.after / point.before - 1.0;
    const OrderStatisticInterval low = MedianInterval(before, kIntervalConfidence);
    const OrderStatisticInterval high = MedianInterval(after, kIntervalConfidence);
    point.changeLower = high.lower / low.upper - 1.0;
    point.changeUpper = high.upper / low.lower - 1.0;
    points.push_back(point);
  }
  return points;
}

NewestJudgement JudgeNewest(const std::vector<double>& series,
                            const ChangePointSettings& settings) {
  NewestJudgement judgement;
  if (series.size() < 2) {
    return judgement;
  }
  const std::vector<double> history = Part(series, 0, series.size() - 1);
  const std::vector<ChangePoint> changes = FindChangePoints(history, settings);
  const std::size_t since = changes.empty() ? 0 : changes.back().index;
  const std::vector<double> level = Part(history, since, history.size());
  const double newest = series.back();
  judgement.history = level.size();
  judgement.median = Summarize(level).median;
  judgement.change = newest / judgement.median - 1.0;
  const auto atOrAbove =
      std::count_if(level.begin(), level.end(), [newest](double value) { return value >= newest; });
  judgement.pValue = static_cast<double>(atOrAbove + 1) / static_cast<double>(level.size() + 1);
  return judgement;
}

}  // namespace model
}  // namespace zorvik
