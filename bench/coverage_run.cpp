// The synthetic pair of the ratio's coverage: a true ratio of 2.3, each
// round's host speed shared by both sides and varying by up to 50 %, 3 %
// log-normal noise per sample and one outlier sample in 20 on either side.
// Reports, over seeded runs of 30 rounds each, the share of runs whose
// interval holds 2.3, for the median of the rounds' ratios and for the
// bootstrap of best over best, and the former's stated coverage.
#include <cmath>
#include <random>
#include <vector>

#include "model/paired_ratio.h"
#include "model/ratio_interval.h"
#include "plan.h"
#include "result_line.h"

// Arguments: [--smoke].
int main(int argc, char** argv) {
  constexpr double kTrueRatio = 2.3;
  constexpr std::size_t kRounds = 30;
  const int runs = zorvik_bench::IsSmoke(argc, argv) ? 20 : 2000;
  std::mt19937_64 engine(2026);
  std::uniform_real_distribution<double> host(1.0, 1.5);
  std::normal_distribution<double> noise(0.0, 0.03);
  std::bernoulli_distribution outlier(0.05);
  const auto sample = [&](double base, double speed) {
    return base * speed * std::exp(noise(engine)) * (outlier(engine) ? 1.4 : 1.0);
  };
  int medianCovered = 0;
  int bestCovered = 0;
  double stated = 0.0;
  for (int run = 0; run < runs; ++run) {
    std::vector<double> baseline;
    std::vector<double> benchmark;
    for (std::size_t round = 0; round < kRounds; ++round) {
      const double speed = host(engine);
      baseline.push_back(sample(10.0, speed));
      benchmark.push_back(sample(10.0 * kTrueRatio, speed));
    }
    const auto median = zorvik::model::MedianPairedRatio(baseline, benchmark);
    const auto best =
        zorvik::model::BestRatioInterval(baseline, benchmark, static_cast<std::uint64_t>(run), 500);
    medianCovered += median.low <= kTrueRatio && kTrueRatio <= median.high ? 1 : 0;
    bestCovered += best.low <= kTrueRatio && kTrueRatio <= best.high ? 1 : 0;
    stated = median.confidence;
  }
  zorvik_bench::PrintResult("median_coverage", static_cast<double>(medianCovered) / runs);
  zorvik_bench::PrintResult("best_coverage", static_cast<double>(bestCovered) / runs);
  zorvik_bench::PrintResult("stated", stated);
  zorvik_bench::PrintResult("runs", runs);
  return 0;
}
