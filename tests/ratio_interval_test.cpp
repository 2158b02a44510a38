// Bootstrap intervals for the ratio of best times, and the halves' drift check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/ratio_interval.h"

namespace {

using zorvik::model::BestRatioInterval;
using zorvik::model::HalvesRatio;
using zorvik::model::RatioInterval;
using zorvik::model::SlowdownOverRounds;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::vector<double> kBaseline = {10.0, 10.4, 10.1, 10.9, 10.2, 10.3, 10.6, 10.0, 10.5, 10.2};
const std::vector<double> kBenchmark = {12.4, 12.1, 12.0, 12.8, 12.2, 12.5, 12.9, 12.3, 12.1, 12.6};

void ExpectInterval(double ratio, double low, double high, const RatioInterval& actual) {
  EXPECT_EQ(ratio, actual.ratio);
  EXPECT_EQ(low, actual.low);
  EXPECT_EQ(high, actual.high);
}

void ExpectAllNaN(const RatioInterval& actual) {
  EXPECT_TRUE(std::isnan(actual.ratio));
  EXPECT_TRUE(std::isnan(actual.low));
  EXPECT_TRUE(std::isnan(actual.high));
}

TEST(BestRatioInterval, SameFiguresFromTheSameSeedEverywhere) {
  // std::mt19937_64 and the index mapping are fully specified: these are the
  // numbers on every platform, and those of a separate implementation of the
  // same algorithm in Python. The best times are 12.0 and 10.0.
  ExpectInterval(1.2, 1.1862745098039216, 1.2102499999999985,
                 BestRatioInterval(kBaseline, kBenchmark, 42));
  ExpectInterval(1.2, 1.1881188118811881, 1.21,
                 BestRatioInterval(kBaseline, kBenchmark, 42, 100, 0.9));
  ExpectInterval(1.2, 1.1862745098039216, 1.21, BestRatioInterval(kBaseline, kBenchmark, 7));
}

TEST(BestRatioInterval, IdenticalOrProportionalSeriesHaveNoWidth) {
  ExpectInterval(1.0, 1.0, 1.0, BestRatioInterval(kBaseline, kBaseline, 42));
  std::vector<double> doubled;
  for (const double time : kBaseline) {
    doubled.push_back(2.0 * time);
  }
  ExpectInterval(2.0, 2.0, 2.0, BestRatioInterval(kBaseline, doubled, 42));
}

TEST(BestRatioInterval, OneOutlierRound) {
  // A fast benchmark round sets the ratio, and the resamples without it, about
  // a third, the upper end.
  ExpectInterval(0.5, 0.5, 2.0,
                 BestRatioInterval(std::vector<double>(10, 10.0),
                                   {20, 20, 20, 5, 20, 20, 20, 20, 20, 20}, 42));
  // A slow baseline round changes no best time.
  ExpectInterval(2.0, 2.0, 2.0,
                 BestRatioInterval({10, 10, 10, 10, 10, 10, 50, 10, 10, 10},
                                   std::vector<double>(10, 20.0), 42));
}

TEST(BestRatioInterval, WidenedToTheFigure) {
  // The best rounds are the first and the last; a single resample gives 0.5
  // (seed 0: the last round without the first) or 2 (seed 1: the reverse).
  const std::vector<double> up = {1, 2, 3, 4};
  const std::vector<double> down = {4, 3, 2, 1};
  ExpectInterval(1.0, 0.5, 1.0, BestRatioInterval(up, down, 0, 1));
  ExpectInterval(1.0, 1.0, 2.0, BestRatioInterval(up, down, 1, 1));
}

TEST(BestRatioInterval, EdgeCases) {
  ExpectAllNaN(BestRatioInterval({}, {}, 1));
  ExpectAllNaN(BestRatioInterval({1, 2}, {1}, 1));
  ExpectAllNaN(BestRatioInterval({1, kNaN}, {1, 2}, 1));
  ExpectInterval(1.2, 1.2, 1.2, BestRatioInterval(kBaseline, kBenchmark, 42, 0));
  ExpectInterval(kInfinity, kInfinity, kInfinity, BestRatioInterval({0, 1}, {1, 1}, 1));
  // Confidence 1: the extremes of the resamples; 0: their median.
  const RatioInterval all = BestRatioInterval(kBaseline, kBenchmark, 42, 2000, 1.0);
  const RatioInterval none = BestRatioInterval(kBaseline, kBenchmark, 42, 2000, 0.0);
  EXPECT_LE(all.low, 1.1862745098039216);
  EXPECT_GE(all.high, 1.2102499999999985);
  EXPECT_EQ(1.2, none.low);
  EXPECT_EQ(1.2, none.high);
}

TEST(HalvesRatio, EitherSideOfFivePercent) {
  EXPECT_DOUBLE_EQ(1.03, HalvesRatio({100, 101, 104, 103}));
  EXPECT_DOUBLE_EQ(1.06, HalvesRatio({100, 101, 106, 107}));
  // Faster later is drift too: still the larger over the smaller.
  EXPECT_DOUBLE_EQ(1.06, HalvesRatio({106, 107, 100, 101}));
  EXPECT_LT(HalvesRatio({100, 101, 104, 103}), 1.05);
  EXPECT_GT(HalvesRatio({100, 101, 106, 107}), 1.05);
}

TEST(HalvesRatio, TheMiddleSampleBelongsToTheFirstHalf) {
  // Halves {100, 90} and {110}, not {100} and {90, 110}.
  EXPECT_DOUBLE_EQ(110.0 / 90.0, HalvesRatio({100, 90, 110}));
}

TEST(SlowdownOverRounds, TheFirstRoundsBestOverTheBestOfAll) {
  struct Case {
    std::vector<double> samples;
    std::size_t rounds;
    double slowdown;
  };
  const Case cases[] = {
      {{130, 131, 100, 101}, 2, 1.30},  // slow while the other entry was in
      {{100, 131, 130, 101}, 2, 1.0},   // its best fell in those rounds
      {{130, 131, 100}, 3, 1.0},        // the rounds cover every sample
      {{130, 131, 100}, 7, 1.0},
      {{130, 100}, 0, 1.0},  // no rounds shared
      {{0, 0, 3}, 2, 1.0},   // a best of 0
      {{3, 0}, 1, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.slowdown, SlowdownOverRounds(c.samples, c.rounds)) << c.rounds;
  }
  EXPECT_TRUE(std::isnan(SlowdownOverRounds({1, kNaN, 3}, 1)));
}

TEST(HalvesRatio, EdgeCases) {
  EXPECT_EQ(1.0, HalvesRatio({}));
  EXPECT_EQ(1.0, HalvesRatio({5}));
  EXPECT_EQ(1.0, HalvesRatio({5, 5}));
  EXPECT_EQ(1.0, HalvesRatio({0, 0}));
  EXPECT_EQ(kInfinity, HalvesRatio({0, 3}));
  EXPECT_TRUE(std::isnan(HalvesRatio({1, kNaN})));
}

}  // namespace
