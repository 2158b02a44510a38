// Rank correlation of samples with their order, on exact tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/sample_trend.h"

namespace {

using zorvik::model::TrendOf;

TEST(TrendOf, RankCorrelationAndTheQuartersRatio) {
  struct Case {
    const char* what;
    std::vector<double> samples;
    double correlation;
    double firstOverLast;
  };
  const Case cases[] = {
      {"none", {}, 0.0, 1.0},
      {"one", {5}, 0.0, 1.0},
      {"all equal", {3, 3, 3, 3}, 0.0, 1.0},
      {"rising", {1, 2, 3, 4}, 1.0, 0.25},
      {"falling", {4, 3, 2, 1}, -1.0, 4.0},
      // Ranks 1, 2.5, 2.5, 4: the ties' mean rank (as SciPy's spearmanr).
      {"ties", {1, 2, 2, 3}, 0.9486832980505138, 1.0 / 3.0},
      // The size of a step does not count, only the order: one huge outlier
      // at the start is one rank.
      {"falling, steps unequal", {1000, 30, 20, 10, 9, 8, 7, 6}, -1.0, 515.0 / 6.5},
      {"an outlier first, then flat noise",
       {90, 10, 11, 10, 11, 10, 11, 10},
       -0.36514837167011077,
       50.0 / 10.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto trend = TrendOf(c.samples);
    EXPECT_NEAR(c.correlation, trend.correlation, 1e-12);
    EXPECT_NEAR(c.firstOverLast, trend.firstOverLast, 1e-12);
  }
  EXPECT_TRUE(std::isnan(TrendOf({1, NAN, 3}).correlation));
  EXPECT_TRUE(std::isnan(TrendOf({1, 2, 3, 0}).firstOverLast));
}

}  // namespace
