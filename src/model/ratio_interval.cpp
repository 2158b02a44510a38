// A bootstrap over rounds for the ratio of two best times, and a drift check.
#include "model/ratio_interval.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>

#include "model/statistics.h"
#include "model/uniform_index.h"

namespace zorvik {
namespace model {

namespace {

bool HasNaN(const std::vector<double>& values) {
  return std::any_of(values.begin(), values.end(), [](double x) { return std::isnan(x); });
}

}  // namespace

RatioInterval BestRatioInterval(const std::vector<double>& baseline,
                                const std::vector<double>& benchmark, std::uint64_t seed,
                                std::size_t resamples, double confidence) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (baseline.size() != benchmark.size() || baseline.empty() || HasNaN(baseline) ||
      HasNaN(benchmark)) {
    return {kNaN, kNaN, kNaN};
  }
  const double baselineBest = *std::min_element(baseline.begin(), baseline.end());
  const double ratio = *std::min_element(benchmark.begin(), benchmark.end()) / baselineBest;
  // Every resample's baseline best is at least the whole baseline's, so with
  // that finite and above 0 the resampled ratios are never NaN.
  if (!(baselineBest > 0.0) || std::isinf(baselineBest) || resamples == 0) {
    return {ratio, ratio, ratio};
  }

  std::mt19937_64 engine(seed);
  const std::size_t rounds = baseline.size();
  std::vector<double> ratios;
  ratios.reserve(resamples);
  for (std::size_t r = 0; r < resamples; ++r) {
    double baselineMin = std::numeric_limits<double>::infinity();
    double benchmarkMin = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rounds; ++i) {
      const std::size_t round = UniformIndex(engine, rounds);
      baselineMin = std::min(baselineMin, baseline[round]);
      benchmarkMin = std::min(benchmarkMin, benchmark[round]);
    }
    ratios.push_back(benchmarkMin / baselineMin);
  }
  std::sort(ratios.begin(), ratios.end());
  const double tail = (1.0 - std::clamp(confidence, 0.0, 1.0)) / 2.0;
  // The percentiles can miss the figure. Only the resamples that hold both
  // sides' best rounds reproduce it, some 40% of them or more, and the others
  // fall on either side; with many resamples it lies between the percentiles,
  // but with few, or at a confidence near 0, chance can put both percentiles on
  // one side. An interval that left out its own figure would be incoherent, so
  // it is widened to the figure.
  return {ratio, std::min(ratio, SortedQuantile(ratios, tail)),
          std::max(ratio, SortedQuantile(ratios, 1.0 - tail))};
}

double HalvesRatio(const std::vector<double>& samples) {
  if (HasNaN(samples)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (samples.size() < 2) {
    return 1.0;
  }
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>((samples.size() + 1) / 2);
  const double first = *std::min_element(samples.begin(), middle);
  const double second = *std::min_element(middle, samples.end());
  const double larger = std::max(first, second);
  const double smaller = std::min(first, second);
  return larger == smaller ? 1.0 : larger / smaller;
}

double SlowdownOverRounds(const std::vector<double>& samples, std::size_t rounds) {
  if (HasNaN(samples)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (rounds == 0 || rounds >= samples.size()) {
    return 1.0;
  }
  const double over =
      *std::min_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rounds));
  const double best = *std::min_element(samples.begin(), samples.end());
  return best > 0.0 ? over / best : 1.0;
}

}  // namespace model
}  // namespace zorvik
