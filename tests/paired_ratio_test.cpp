// The median of paired per-round ratios: its order-statistic interval on
// exact tables, and its coverage over many seeded synthetic runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "model/paired_ratio.h"

namespace {

using zorvik::model::MedianIntervalCut;
using zorvik::model::MedianPairedRatio;
using zorvik::model::PairedRatio;

TEST(MedianIntervalCut, SmallestCoverageAtOrAboveTheConfidence) {
  struct Case {
    std::size_t n;
    double confidence;
    std::size_t cut;
    double coverage;
  };
  // 1 - 2 P(B <= cut) with B ~ Bin(n, 1/2), from the exact binomial sums.
  const Case cases[] = {
      {0, 0.95, 0, 0.0},
      {1, 0.95, 0, 0.0},
      {5, 0.95, 0, 1.0 - 2.0 / 32.0},  // too few rounds: min to max, below 95 %
      {6, 0.95, 0, 1.0 - 2.0 / 64.0},
      {10, 0.95, 1, 1.0 - 2.0 * 11.0 / 1024.0},
      {10, 0.80, 2, 1.0 - 2.0 * 56.0 / 1024.0},
      {20, 0.95, 5, 1.0 - 2.0 * 21700.0 / 1048576.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const auto cut = MedianIntervalCut(c.n, c.confidence);
    EXPECT_EQ(c.cut, cut.cut);
    EXPECT_NEAR(c.coverage, cut.coverage, 1e-12);
  }
  // Thousands of rounds, where 0.5^n underflows: the cut sits near the normal
  // approximation's n/2 - 0.98 sqrt(n).
  const auto large = MedianIntervalCut(4000, 0.95);
  EXPECT_NEAR(static_cast<double>(large.cut), 2000.0 - 0.98 * std::sqrt(4000.0), 2.0);
  EXPECT_GE(large.coverage, 0.95);
  EXPECT_LT(large.coverage, 0.96);
}

TEST(MedianPairedRatio, OrderStatisticsOfTheRoundsRatios) {
  const PairedRatio six = MedianPairedRatio({10, 10, 10, 10, 10, 10}, {16, 11, 15, 12, 14, 13});
  EXPECT_DOUBLE_EQ(1.35, six.ratio);
  EXPECT_DOUBLE_EQ(1.1, six.low);
  EXPECT_DOUBLE_EQ(1.6, six.high);
  EXPECT_DOUBLE_EQ(1.0 - 2.0 / 64.0, six.confidence);
  EXPECT_EQ(6U, six.rounds);

  // A host state that slows both sides of a round alike cancels in its ratio.
  const std::vector<double> slowdown = {1.0, 1.7, 1.2, 3.0, 1.0, 1.1, 2.2, 1.4, 1.0, 1.9};
  std::vector<double> baseline;
  std::vector<double> benchmark;
  for (const double factor : slowdown) {
    baseline.push_back(10.0 * factor);
    benchmark.push_back(25.0 * factor);
  }
  const PairedRatio steady = MedianPairedRatio(baseline, benchmark);
  EXPECT_DOUBLE_EQ(2.5, steady.ratio);
  EXPECT_DOUBLE_EQ(2.5, steady.low);
  EXPECT_DOUBLE_EQ(2.5, steady.high);

  // One outlier round moves an end of the interval, not the figure.
  benchmark[3] *= 10.0;
  baseline[5] *= 10.0;
  const PairedRatio outliers = MedianPairedRatio(baseline, benchmark);
  EXPECT_DOUBLE_EQ(2.5, outliers.ratio);
  EXPECT_DOUBLE_EQ(2.5, outliers.low);
  EXPECT_DOUBLE_EQ(2.5, outliers.high);
}

TEST(MedianPairedRatio, RoundsWithoutABaselineTimeAreLeftOut) {
  const PairedRatio some =
      MedianPairedRatio({0, 2, NAN, 4, 2, 2, 2, 2}, {5, 4, 4, NAN, 4, 4, 4, 8});
  EXPECT_EQ(5U, some.rounds);
  EXPECT_DOUBLE_EQ(2.0, some.ratio);
  EXPECT_DOUBLE_EQ(4.0, some.high);
  for (const PairedRatio& none :
       {MedianPairedRatio({}, {}), MedianPairedRatio({1, 2}, {1}), MedianPairedRatio({0}, {1})}) {
    EXPECT_EQ(0U, none.rounds);
    EXPECT_TRUE(std::isnan(none.ratio));
    EXPECT_TRUE(std::isnan(none.low));
    EXPECT_TRUE(std::isnan(none.high));
  }
}

// A synthetic pair with a true ratio of 2.3: each round's host speed (shared
// by both sides) varies by up to 50 %, each sample has its own log-normal
// noise of 3 %, and one sample in 20 on either side is an outlier 40 % slow.
// Over many seeded runs the interval holds 2.3 as often as it says.
TEST(MedianPairedRatio, CoverageIsCloseToTheStatedConfidence) {
  constexpr double kTrueRatio = 2.3;
  constexpr int kRuns = 4000;
  for (const std::size_t rounds : {12U, 40U, 150U}) {
    SCOPED_TRACE(rounds);
    std::mt19937_64 engine(rounds);
    std::uniform_real_distribution<double> host(1.0, 1.5);
    std::normal_distribution<double> noise(0.0, 0.03);
    std::bernoulli_distribution outlier(0.05);
    const auto sample = [&](double base, double speed) {
      return base * speed * std::exp(noise(engine)) * (outlier(engine) ? 1.4 : 1.0);
    };
    int covered = 0;
    double stated = 0.0;
    for (int run = 0; run < kRuns; ++run) {
      std::vector<double> baseline;
      std::vector<double> benchmark;
      for (std::size_t round = 0; round < rounds; ++round) {
        const double speed = host(engine);
        baseline.push_back(sample(10.0, speed));
        benchmark.push_back(sample(10.0 * kTrueRatio, speed));
      }
      const PairedRatio interval = MedianPairedRatio(baseline, benchmark);
      ASSERT_LE(interval.low, interval.ratio);
      ASSERT_LE(interval.ratio, interval.high);
      covered += interval.low <= kTrueRatio && kTrueRatio <= interval.high ? 1 : 0;
      stated = interval.confidence;
    }
    const double coverage = static_cast<double>(covered) / kRuns;
    // Four standard errors of a share of 4000 runs near 0.95: about 0.014.
    EXPECT_NEAR(stated, coverage, 4.0 * std::sqrt(stated * (1.0 - stated) / kRuns));
    EXPECT_GE(stated, 0.95);
  }
}

}  // namespace
