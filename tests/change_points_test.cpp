// Change points on synthetic series: steps under noise found at their index
// with their size, none on noise alone, and the newest value's judgement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "model/change_points.h"

namespace {

using zorvik::model::ChangePoint;
using zorvik::model::FindChangePoints;
using zorvik::model::JudgeNewest;
using zorvik::model::SplitDivergence;

struct Step {
  std::size_t at;
  double factor;
};

// 100 ns per call under Gaussian noise of `noise` (a share), with each step
// multiplying the level from its index on.
std::vector<double> Series(std::size_t n, double noise, const std::vector<Step>& steps,
                           unsigned seed) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> jitter(0.0, noise);
  std::vector<double> series;
  for (std::size_t i = 0; i < n; ++i) {
    double level = 100.0;
    for (const Step& step : steps) {
      level *= i >= step.at ? step.factor : 1.0;
    }
    series.push_back(level * (1.0 + jitter(engine)));
  }
  return series;
}

TEST(ChangePoints, StepsUnderNoiseAreFoundAtTheirIndexWithTheirSize) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    double noise;
  };
  const Case cases[] = {
      {"+3 % then -5 % under 0.5 % noise", {{20, 1.03}, {40, 0.95}}, 0.005},
      {"-5 % alone under 1 % noise", {{33, 0.95}}, 0.01},
      {"+3 % near the end", {{50, 1.03}}, 0.005},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      const std::vector<ChangePoint> found = FindChangePoints(Series(60, c.noise, c.steps, seed));
      ASSERT_EQ(found.size(), c.steps.size());
      for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(found[i].index), static_cast<double>(c.steps[i].at), 1.0);
        EXPECT_NEAR(found[i].change, c.steps[i].factor - 1.0, 0.01);
        EXPECT_LE(found[i].changeLower, found[i].change);
        EXPECT_GE(found[i].changeUpper, found[i].change);
        EXPECT_LE(found[i].pValue, 0.05);
      }
    }
  }
}

// Under noise a third of the smaller step, the steps are still the largest
// changes found; the noise may add a small one of its own.
TEST(ChangePoints, StepsUnderLouderNoiseAreTheLargestChanges) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<ChangePoint> found =
        FindChangePoints(Series(60, 0.01, {{20, 1.03}, {40, 0.95}}, seed));
    std::vector<ChangePoint> large;
    for (const ChangePoint& change : found) {
      if (std::fabs(change.change) > 0.02) {
        large.push_back(change);
      } else {
        EXPECT_LT(std::fabs(change.change), 0.015);
      }
    }
    ASSERT_EQ(large.size(), 2U);
    EXPECT_NEAR(static_cast<double>(large[0].index), 20.0, 1.0);
    EXPECT_NEAR(static_cast<double>(large[1].index), 40.0, 1.0);
    EXPECT_GT(large[0].change, 0.0);
    EXPECT_LT(large[1].change, 0.0);
  }
}

TEST(ChangePoints, NoiseAloneHasNone) {
  for (const double noise : {0.005, 0.02, 0.1}) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE("noise " + std::to_string(noise) + ", seed " + std::to_string(seed));
      EXPECT_TRUE(FindChangePoints(Series(60, noise, {}, seed)).empty());
    }
  }
  // Too short to split, and flat.
  EXPECT_TRUE(FindChangePoints({1.0, 2.0, 1.0, 2.0, 1.0}).empty());
  EXPECT_TRUE(FindChangePoints(std::vector<double>(30, 7.0)).empty());
}

// The search's running sums against the statistic worked out pair by pair.
TEST(ChangePoints, SplitIsTheOneOfLargestDivergence) {
  const std::vector<double> series = Series(25, 0.02, {{9, 1.1}}, 3);
  std::size_t best = 0;
  for (std::size_t split = 3; split + 3 <= series.size(); ++split) {
    if (best == 0 || SplitDivergence(series, split) > SplitDivergence(series, best)) {
      best = split;
    }
  }
  const std::vector<ChangePoint> found = FindChangePoints(series);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().index, best);
  EXPECT_EQ(best, 9U);
}

TEST(ChangePoints, NewestIsJudgedAgainstTheLevelSinceTheLastChange) {
  // 30 runs, a -5 % step at 15, then the newest run.
  std::vector<double> series = Series(30, 0.005, {{15, 0.95}}, 1);
  struct Case {
    double newest;
    bool significant;
    double change;
  };
  const Case cases[] = {
      {95.0 * 1.08, true, 0.08},  // slower than every run since the step
      {95.0 * 1.0, false, 0.0},   // the current level
      {100.0, true, 0.0526},      // back to the old level: a change against the new one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest);
    std::vector<double> withNewest = series;
    withNewest.push_back(c.newest);
    const zorvik::model::NewestJudgement judgement = JudgeNewest(withNewest);
    EXPECT_EQ(judgement.history, 15U);
    EXPECT_NEAR(judgement.change, c.change, 0.015);
    EXPECT_EQ(judgement.pValue <= 0.0625, c.significant) << judgement.pValue;
  }
}

}  // namespace
