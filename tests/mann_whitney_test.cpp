// The two-sided Mann-Whitney U test on fixed data sets. The expected U and p
// are SciPy 1.10.1's (Debian 12's python3-scipy), printed with repr() from
// scipy.stats.mannwhitneyu(x, y, alternative='two-sided'), method 'auto'.
// tests/mann_whitney_check.py compares with SciPy live on many more.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/mann_whitney.h"

namespace {

using zorvik::model::MannWhitneyU;
using zorvik::model::UTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> Range(int first, int end) {
  std::vector<double> values;
  for (int i = first; i < end; ++i) {
    values.push_back(i);
  }
  return values;
}

// 50 values from 0 to 100 with ties, and 50 from 10 to 112 with ties: 75
// distinct values among the 100.
std::vector<double> Scattered(int multiplier, int modulus, int offset) {
  std::vector<double> values;
  for (int i = 0; i < 50; ++i) {
    values.push_back((i * multiplier) % modulus + offset);
  }
  return values;
}

struct Case {
  std::string name;
  std::vector<double> x;
  std::vector<double> y;
  double u;
  double pValue;
  bool exact;
};

TEST(MannWhitneyU, MatchesScipy) {
  const Case cases[] = {
      {"tiny", {1, 2}, {3, 4}, 0.0, 0.3333333333333333, true},
      {"tiny reversed", {3, 4}, {1, 2}, 4.0, 0.3333333333333333, true},
      // 2 * P(U >= 1) is 2: p is clipped to 1.
      {"one each", {1}, {2}, 0.0, 1.0, true},
      // Any tie, across the samples or within one, leaves the exact
      // distribution for the normal approximation, however small the samples.
      {"ties", {1, 2, 2}, {2, 3, 4}, 1.0, 0.16415972847851523, false},
      {"tie within x", {1, 1, 2}, {3, 4, 5}, 0.0, 0.07652250047505922, false},
      {"signed zeros tie", {-0.0, 1}, {0.0, 2}, 1.5, 1.0, false},
      // No variance at all: SciPy's z is -0.5 / 0.
      {"all equal", {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5}, 21.0, 1.0, false},
      {"8 by 12",
       {3, 14, 15, 92, 65, 35, 89, 79},
       {32, 38, 46, 26, 43, 83, 27, 95, 2, 88, 41, 97},
       43.0,
       0.7344923394458999,
       true},
      // Exact while the smaller sample has at most 8 values, whatever the other.
      {"8 by 9",
       {3, 14, 15, 92, 65, 35, 89, 79},
       {32, 38, 46, 26, 43, 83, 27, 95, 2},
       37.0,
       0.9625668449197862,
       true},
      {"9 by 9",
       {3, 14, 15, 92, 65, 35, 89, 79, 50},
       {32, 38, 46, 26, 43, 83, 27, 95, 2},
       44.0,
       0.7910815129207817,
       false},
      // 2 / (48 choose 8).
      {"separated, exact", Range(0, 8), Range(100, 140), 0.0, 5.300133382626694e-09, true},
      {"50 each, ties", Scattered(37, 101, 0), Scattered(53, 103, 10), 1114.5, 0.3519904025132645,
       false},
      {"50 each, separated", Range(0, 50), Range(100, 150), 0.0, 7.066071930388932e-18, false},
  };
  for (const Case& c : cases) {
    const UTest test = MannWhitneyU(c.x, c.y);
    EXPECT_EQ(c.u, test.u) << c.name;
    EXPECT_NEAR(c.pValue, test.pValue, 1e-13 * c.pValue) << c.name;
    EXPECT_EQ(c.exact, test.exact) << c.name;
  }
}

TEST(MannWhitneyU, SwappingTheSamplesMirrorsU) {
  const std::vector<double> x = {3, 14, 15, 92, 65, 35, 89, 79};
  const std::vector<double> y = {32, 38, 46, 26, 43, 83, 27, 95, 2, 88, 41, 97};
  const UTest forward = MannWhitneyU(x, y);
  const UTest backward = MannWhitneyU(y, x);
  EXPECT_EQ(static_cast<double>(x.size() * y.size()) - forward.u, backward.u);
  EXPECT_EQ(forward.pValue, backward.pValue);
}

TEST(MannWhitneyU, ExactAgainstALargerSample) {
  // 8 half-integers among the integers 0 to 299: SciPy 1.10.1 again.
  const std::vector<double> y = Range(0, 300);
  std::vector<double> spread;
  std::vector<double> low;
  for (int i = 0; i < 8; ++i) {
    spread.push_back(37 * i + 0.5);
    low.push_back(i + 0.5);
  }
  const UTest middle = MannWhitneyU(spread, y);
  EXPECT_TRUE(middle.exact);
  EXPECT_EQ(1044.0, middle.u);
  EXPECT_NEAR(0.5384779161422306, middle.pValue, 1e-13);
  const UTest tail = MannWhitneyU(low, y);
  EXPECT_TRUE(tail.exact);
  EXPECT_EQ(36.0, tail.u);
  EXPECT_NEAR(4.422557968881868e-11, tail.pValue, 1e-13 * 4.422557968881868e-11);
}

TEST(MannWhitneyU, EmptySideHasNoPValue) {
  for (const UTest& test :
       {MannWhitneyU({}, {1, 2}), MannWhitneyU({1, 2}, {}), MannWhitneyU({}, {})}) {
    EXPECT_EQ(0.0, test.u);
    EXPECT_TRUE(std::isnan(test.pValue));
    EXPECT_FALSE(test.exact);
  }
}

TEST(MannWhitneyU, NaNPropagates) {
  const UTest test = MannWhitneyU({1, kNaN}, {2, 3});
  EXPECT_TRUE(std::isnan(test.u));
  EXPECT_TRUE(std::isnan(test.pValue));
  EXPECT_FALSE(test.exact);
}

}  // namespace
