// Summaries of small sets whose figures are known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/statistics.h"

namespace {

using zorvik::model::SortedQuantile;
using zorvik::model::Statistics;
using zorvik::model::Summarize;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal within four units in the last place, or both NaN.
void ExpectSame(double expected, double actual, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
  } else {
    EXPECT_DOUBLE_EQ(expected, actual) << what;
  }
}

void ExpectSummary(const std::vector<double>& values, const Statistics& expected) {
  const Statistics actual = Summarize(values);
  EXPECT_EQ(expected.count, actual.count);
  ExpectSame(expected.min, actual.min, "min");
  ExpectSame(expected.lowerQuartile, actual.lowerQuartile, "lowerQuartile");
  ExpectSame(expected.median, actual.median, "median");
  ExpectSame(expected.upperQuartile, actual.upperQuartile, "upperQuartile");
  ExpectSame(expected.max, actual.max, "max");
  ExpectSame(expected.mean, actual.mean, "mean");
  ExpectSame(expected.standardDeviation, actual.standardDeviation, "standardDeviation");
  ExpectSame(expected.medianAbsoluteDeviation, actual.medianAbsoluteDeviation,
             "medianAbsoluteDeviation");
  ExpectSame(expected.coefficientOfVariation, actual.coefficientOfVariation,
             "coefficientOfVariation");
}

// Fields: count, min, lower quartile, median, upper quartile, max, mean,
// standard deviation, MAD, coefficient of variation.

TEST(Summarize, SmallSetsWhoseFiguresAreKnown) {
  struct Case {
    const char* what;
    std::vector<double> values;
    Statistics expected;
  };
  const Case cases[] = {
      {"an odd count interpolates nothing",
       {5, 1, 4, 2, 3},
       {5, 1, 2, 3, 4, 5, 3, std::sqrt(2.5), 1, std::sqrt(2.5) / 3}},
      // Positions 0.75, 1.5 and 2.25 of 0..3.
      {"an even count interpolates between order statistics",
       {4, 3, 2, 1},
       {4, 1, 1.75, 2.5, 3.25, 4, 2.5, std::sqrt(5.0 / 3), 1, std::sqrt(5.0 / 3) / 2.5}},
      // Deviations from the median 2: 0 0 0 1 1 8.
      {"ties",
       {2, 10, 2, 1, 3, 2},
       {6, 1, 2, 2, 2.75, 10, 10.0 / 3, std::sqrt(166.0 / 15), 0.5,
        std::sqrt(166.0 / 15) / (10.0 / 3)}},
      {"one value", {7}, {1, 7, 7, 7, 7, 7, 7, 0, 0, 0}},
      // The median falls between the modes, where there is no value; every
      // value is 4 away from it.
      {"bimodal",
       {1, 9, 1, 9, 1, 9, 1, 9},
       {8, 1, 1, 5, 9, 9, 5, std::sqrt(128.0 / 7), 4, std::sqrt(128.0 / 7) / 5}},
      {"a zero mean has no coefficient of variation",
       {1, -1},
       {2, -1, -0.5, 0, 0.5, 1, 0, std::sqrt(2.0), 1, kNaN}},
      {"empty is all NaN", {}, {0, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
      {"a NaN value makes every figure NaN",
       {1, kNaN, 3},
       {3, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSummary(c.values, c.expected);
  }
}

TEST(Summarize, AllEqualHaveNoSpreadAtAll) {
  // Three 0.1s sum to 0.30000000000000004, a third of which is not 0.1: the
  // mean must still be 0.1 itself.
  const Statistics s = Summarize({0.1, 0.1, 0.1});
  EXPECT_EQ(0.1, s.mean);
  EXPECT_EQ(0.0, s.standardDeviation);
  EXPECT_EQ(0.0, s.medianAbsoluteDeviation);
  EXPECT_EQ(0.0, s.coefficientOfVariation);
  ExpectSummary({0.1, 0.1, 0.1}, {3, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0, 0, 0});
}

TEST(SortedQuantile, EndsAndInfinities) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(1.0, SortedQuantile({1, 2, 3}, 0.0));
  EXPECT_EQ(3.0, SortedQuantile({1, 2, 3}, 1.0));
  EXPECT_EQ(2.5, SortedQuantile({1, 2, 3}, 0.75));
  EXPECT_EQ(3.0, SortedQuantile({1, 2, 3}, 7.0));  // clamped
  // An order statistic hit exactly is returned as is, even beside an infinity.
  EXPECT_EQ(2.0, SortedQuantile({1, 2, inf}, 0.5));
  EXPECT_EQ(inf, SortedQuantile({1, inf, inf}, 0.75));
  EXPECT_TRUE(std::isnan(SortedQuantile({}, 0.5)));
  EXPECT_TRUE(std::isnan(SortedQuantile({1, 2}, kNaN)));
}

}  // namespace
