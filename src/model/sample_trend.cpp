// Rank correlation of samples with their order, and how far the ends differ.
#include "model/sample_trend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

#include "model/statistics.h"

namespace zorvik {
namespace model {

namespace {

// Ranks from 1, ties given the mean of the ranks they span.
std::vector<double> Ranks(const std::vector<double>& values) {
  // Sorts indexes, not values, so that each rank can be written back to its sample's own position.
  // The values must hold no NaN, which would break the ordering that std::sort requires; TrendOf
  // returns before this call when there is one.
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size() && values[order[end]] == values[order[start]]) {
      ++end;
    }
    // The group fills sorted places start to end - 1, which are ranks start + 1 to end. For {5, 3,
    // 5} the 3 gets rank 1, and the two fives, with start 1 and end 3, both get (1 + 3 + 1) / 2 =
    // 2.5.
    const double rank = static_cast<double>(start + end + 1) / 2.0;
    for (std::size_t i = start; i < end; ++i) {
      ranks[order[i]] = rank;
    }
    start = end;
  }
  return ranks;
}

// Sorts a copy, since the samples' order is what the trend is measured on.
double Median(std::vector<double>::const_iterator begin, std::vector<double>::const_iterator end) {
  std::vector<double> part(begin, end);
  std::sort(part.begin(), part.end());
  return SortedQuantile(part, 0.5);
}

}  // namespace

SampleTrend TrendOf(const std::vector<double>& samples) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (std::any_of(samples.begin(), samples.end(), [](double x) { return std::isnan(x); })) {
    return {kNaN, kNaN};
  }
  SampleTrend trend{0.0, 1.0};
  const std::size_t n = samples.size();
  if (n >= 2) {
    // Pearson's correlation of the ranks, which stays exact with ties; the
    // indexes' ranks are the indexes themselves.
    const std::vector<double> ranks = Ranks(samples);
    // Sharing ranks among ties leaves their sum unchanged, so this is the mean of the ranks as
    // well as of the indexes.
    const double mean = static_cast<double>(n + 1) / 2.0;
    double both = 0.0;
    double spreadRanks = 0.0;
    double spreadIndexes = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double index = static_cast<double>(i + 1) - mean;
      const double rank = ranks[i] - mean;
      both += index * rank;
      spreadRanks += rank * rank;
      spreadIndexes += index * index;
    }
    // Samples that are all equal have no spread of ranks, and dividing would give 0 / 0. For {30,
    // 20, 10} the ranks are 3, 2, 1, the products sum to -2 and both spreads are 2, hence -1.
    trend.correlation = spreadRanks > 0.0 ? both / std::sqrt(spreadRanks * spreadIndexes) : 0.0;
  }
  if (n >= 4) {
    // Rounded down, so 10 samples compare the first 2 with the last 2. The type is signed because
    // it is an iterator offset.
    const auto quarter = static_cast<std::ptrdiff_t>(n / 4);
    const double last = Median(samples.end() - quarter, samples.end());
    trend.firstOverLast =
        last != 0.0 ? Median(samples.begin(), samples.begin() + quarter) / last : kNaN;
  }
  return trend;
}

}  // namespace model
}  // namespace zorvik
