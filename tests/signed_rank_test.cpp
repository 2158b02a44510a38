// The signed-rank test against SciPy 1.10's figures, and the Walsh-average
// interval against its order statistics worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "model/signed_rank.h"

namespace {

using zorvik::model::ShiftInterval;
using zorvik::model::SignedRankTest;
using zorvik::model::WalshInterval;
using zorvik::model::WilcoxonSignedRank;

std::vector<double> Sixty() {
  std::vector<double> values;
  for (int i = 0; i < 60; ++i) {
    values.push_back(static_cast<double>((i * 37) % 61 - 30) / 10.0 + 0.4);
  }
  return values;
}

TEST(SignedRank, PValuesMatchScipy) {
  struct Case {
    std::string name;
    std::vector<double> differences;
    double pValue;  // scipy.stats.wilcoxon(d).pvalue, mode='approx' where not exact
    bool exact;
  };
  const std::vector<Case> cases = {
      {"one difference", {0.5}, 1.0, true},
      {"two, one way", {1.0, 2.0}, 0.5, true},
      {"five, one way: the floor 2 / 2^5", {1, 2, 3, 4, 5}, 0.0625, true},
      {"six, mixed", {0.3, -0.1, 0.7, 0.2, -0.4, 0.9}, 0.3125, true},
      {"ten, one against",
       {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30, -0.2},
       0.00390625,
       true},
      {"ties: normal, tie-corrected", {1, 1, -1, 2, 2, 3, -3, 4, 5, 5}, 0.05171208795573794, false},
      {"zeros dropped, normal", {0, 0, 1, 2, -3, 4, 5, 6, 7}, 0.06297905121445523, false},
      {"above 50: normal", Sixty(), 0.08943392213205827, false},
  };
  for (const Case& c : cases) {
    const SignedRankTest test = WilcoxonSignedRank(c.differences);
    EXPECT_NEAR(test.pValue, c.pValue, 1e-12) << c.name;
    EXPECT_EQ(test.exact, c.exact) << c.name;
    // The test is two-sided: flipping every sign leaves p alone.
    std::vector<double> flipped;
    for (const double d : c.differences) {
      flipped.push_back(-d);
    }
    EXPECT_NEAR(WilcoxonSignedRank(flipped).pValue, c.pValue, 1e-12) << c.name;
  }
  // Ranks of |d| 1..6, the positive ones 3, 5, 2 and 6.
  EXPECT_EQ(WilcoxonSignedRank({0.3, -0.1, 0.7, 0.2, -0.4, 0.9}).positiveRanks, 16.0);
}

TEST(SignedRank, NothingToRankOrANaN) {
  EXPECT_EQ(WilcoxonSignedRank({}).pValue, 1.0);
  EXPECT_EQ(WilcoxonSignedRank({0.0, 0.0}).pValue, 1.0);
  EXPECT_EQ(WilcoxonSignedRank({0.0, 0.0}).ranked, 0U);
  EXPECT_TRUE(std::isnan(WilcoxonSignedRank({1.0, NAN, 2.0}).pValue));
  EXPECT_EQ(zorvik::model::SmallestSignedRankP(1), 1.0);
  EXPECT_EQ(zorvik::model::SmallestSignedRankP(10), 2.0 / 1024.0);
}

TEST(WalshInterval, OrderStatisticsOfTheWalshAverages) {
  // The 21 Walsh averages of these six, sorted: -0.4 -0.25 -0.1 -0.1 -0.05
  // 0.05 0.1 0.15 0.2 0.25 0.25 0.3 0.3 0.4 0.45 0.5 0.55 0.6 0.7 0.8 0.9;
  // P(W <= k) for n = 6: 1/64, 2/64, 3/64, 5/64, 7/64, 10/64, 14/64, 18/64...
  const std::vector<double> six = {0.3, -0.1, 0.7, 0.2, -0.4, 0.9};
  struct Case {
    double confidence;
    double low;
    double high;
    double coverage;
  };
  const std::vector<Case> cases = {
      {0.90, -0.1, 0.7, 1.0 - 6.0 / 64.0},         // k = 2: the 3rd from each end
      {0.95, -0.4, 0.9, 1.0 - 2.0 / 64.0},         // k = 0: the ends
      {0.99, -0.4, 0.9, 1.0 - 2.0 / 64.0},         // beyond reach: the ends, with what they cover
      {0.50, 0.1, 0.45, 1.0 - 2.0 * 14.0 / 64.0},  // k = 6, P(W <= 6) = 14/64
  };
  for (const Case& c : cases) {
    const ShiftInterval interval = WalshInterval(six, c.confidence);
    EXPECT_NEAR(interval.estimate, 0.25, 1e-12) << c.confidence;
    EXPECT_NEAR(interval.low, c.low, 1e-12) << c.confidence;
    EXPECT_NEAR(interval.high, c.high, 1e-12) << c.confidence;
    EXPECT_NEAR(interval.coverage, c.coverage, 1e-12) << c.confidence;
  }
}

TEST(WalshInterval, TinyCountsAndShifts) {
  const ShiftInterval one = WalshInterval({0.2}, 0.95);
  EXPECT_EQ(one.estimate, 0.2);
  EXPECT_EQ(one.low, 0.2);
  EXPECT_EQ(one.high, 0.2);
  EXPECT_EQ(one.coverage, 0.0);  // one difference holds nothing for sure
  const ShiftInterval two = WalshInterval({0.1, 0.3}, 0.95);
  EXPECT_NEAR(two.estimate, 0.2, 1e-12);
  EXPECT_NEAR(two.coverage, 0.5, 1e-12);
  EXPECT_TRUE(std::isnan(WalshInterval({}, 0.95).low));
  EXPECT_TRUE(std::isnan(WalshInterval({0.1, NAN}, 0.95).high));
  // Ties: every figure the common value.
  const ShiftInterval tied = WalshInterval({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 0.95);
  EXPECT_EQ(tied.low, 0.5);
  EXPECT_EQ(tied.high, 0.5);
  // Shifting every difference shifts the figures, above the exact range too.
  for (const std::vector<double>& values :
       {std::vector<double>{0.3, -0.1, 0.7, 0.2, -0.4, 0.9, 0.05, 0.12}, Sixty()}) {
    std::vector<double> shifted;
    for (const double d : values) {
      shifted.push_back(d + 3.0);
    }
    const ShiftInterval base = WalshInterval(values, 0.95);
    const ShiftInterval moved = WalshInterval(shifted, 0.95);
    EXPECT_NEAR(moved.estimate, base.estimate + 3.0, 1e-9);
    EXPECT_NEAR(moved.low, base.low + 3.0, 1e-9);
    EXPECT_NEAR(moved.high, base.high + 3.0, 1e-9);
    EXPECT_EQ(moved.coverage, base.coverage);
    EXPECT_GE(base.coverage, 0.95);
    EXPECT_LT(base.low, base.estimate);
    EXPECT_GT(base.high, base.estimate);
  }
}

}  // namespace
