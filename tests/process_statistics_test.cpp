// Process-level figures: per-process medians, the order-statistic interval
// and its coverage, within-process ratios, the U test's floor and the spread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "model/process_statistics.h"

namespace {

using zorvik::model::FigureOverProcesses;
using zorvik::model::JoinProcesses;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::model::MedianInterval;
using zorvik::model::OrderStatisticInterval;
using zorvik::model::PerProcessMedians;
using zorvik::model::PerProcessRatios;
using zorvik::model::ProcessCount;
using zorvik::model::SmallestTwoSidedP;
using zorvik::model::SpreadOf;

// Processes whose samples are `offsets[p]` * base * (1 + k * noise / 2) for
// k in -2..2, interleaved between processes as a round-robin run leaves them.
MeasuredEntry Processes(const std::string& name, double base, const std::vector<double>& offsets,
                        double noise) {
  MeasuredEntry entry{name, {}, {}};
  for (int k = -2; k <= 2; ++k) {
    for (std::size_t p = 0; p < offsets.size(); ++p) {
      entry.nanoseconds.push_back(offsets[p] * base * (1.0 + k * noise / 2.0));
      entry.processes.push_back(p);
    }
  }
  return entry;
}

TEST(MedianInterval, TakesTheOrderStatisticsOfTheCoverageAsked) {
  struct Case {
    std::size_t n;
    double confidence;
    std::size_t k;  // the interval is [x(k), x(n+1-k)], 1-based
    double coverage;
  };
  // The coverages are 1 - 2 * sum_{i<k} C(n, i) / 2^n, exactly.
  const Case cases[] = {
      {2, 0.95, 1, 0.5},
      {5, 0.95, 1, 0.9375},
      {6, 0.95, 1, 0.96875},
      {10, 0.95, 2, 0.978515625},
      {20, 0.95, 6, 0.9586105346679688},
      {30, 0.95, 10, 0.9572260547429323},
      {10, 0.5, 4, 0.65625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + ", confidence " + std::to_string(c.confidence));
    std::vector<double> values;
    for (std::size_t i = c.n; i >= 1; --i) {
      values.push_back(static_cast<double>(i * 10));  // descending: the function sorts
    }
    const OrderStatisticInterval interval = MedianInterval(values, c.confidence);
    EXPECT_DOUBLE_EQ(interval.lower, static_cast<double>(c.k * 10));
    EXPECT_DOUBLE_EQ(interval.upper, static_cast<double>((c.n + 1 - c.k) * 10));
    EXPECT_NEAR(interval.coverage, c.coverage, 1e-12);
  }
  EXPECT_TRUE(std::isnan(MedianInterval({}, 0.95).lower));
  EXPECT_TRUE(std::isnan(MedianInterval({1.0, NAN, 2.0}, 0.95).coverage));
  const OrderStatisticInterval one = MedianInterval({7.0}, 0.95);
  EXPECT_EQ(one.lower, 7.0);
  EXPECT_EQ(one.upper, 7.0);
  EXPECT_EQ(one.coverage, 0.0);
}

// The coverage it states is the one it has: over many sets of 10 skewed
// process figures, the interval holds the distribution's median as often as
// it says, within what 4000 draws allow.
TEST(MedianInterval, HoldsTheMedianAsOftenAsItStates) {
  std::mt19937_64 generator(21);
  std::lognormal_distribution<double> figures(std::log(100.0), 0.1);  // median 100
  constexpr int kSets = 4000;
  int held = 0;
  double coverage = 0.0;
  for (int set = 0; set < kSets; ++set) {
    std::vector<double> values(10);
    for (double& value : values) {
      value = figures(generator);
    }
    const OrderStatisticInterval interval = MedianInterval(values, 0.95);
    held += interval.lower <= 100.0 && 100.0 <= interval.upper ? 1 : 0;
    coverage = interval.coverage;
  }
  // 0.9785 stated; the binomial standard error of 4000 draws is 0.0023.
  EXPECT_NEAR(static_cast<double>(held) / kSets, coverage, 0.01);
}

TEST(PerProcessMedians, GroupsSamplesByTheirProcess) {
  const MeasuredEntry entry = Processes("G.E", 100.0, {1.0, 1.2, 0.9}, 0.02);
  const auto medians = PerProcessMedians(entry);
  EXPECT_EQ(medians.processes, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(medians.medians.size(), 3U);
  EXPECT_DOUBLE_EQ(medians.medians[0], 100.0);
  EXPECT_DOUBLE_EQ(medians.medians[1], 120.0);
  EXPECT_DOUBLE_EQ(medians.medians[2], 90.0);
  EXPECT_EQ(ProcessCount(entry), 3U);

  const auto figure = FigureOverProcesses(entry, 0.95);
  EXPECT_EQ(figure.processes, 3U);
  EXPECT_DOUBLE_EQ(figure.median, 100.0);
  EXPECT_DOUBLE_EQ(figure.interval.lower, 90.0);
  EXPECT_DOUBLE_EQ(figure.interval.upper, 120.0);

  // Without process indices every sample is process 0's.
  const MeasuredEntry plain{"G.E", {3.0, 1.0, 2.0}, {}};
  EXPECT_EQ(PerProcessMedians(plain).processes, (std::vector<std::size_t>{0}));
  EXPECT_EQ(ProcessCount(plain), 1U);
  EXPECT_EQ(ProcessCount(MeasuredEntry{"G.E", {}, {}}), 0U);
}

// Each process shifts both entries by its own factor; the ratio taken within
// each process is the true 1.1 in every one, while the ratio of the figures
// over processes is not.
TEST(PerProcessRatios, CancelAProcesssOwnOffset) {
  const std::vector<double> offsets = {1.0, 1.3, 0.8, 1.15};
  const MeasuredEntry entry = Processes("G.E", 110.0, offsets, 0.01);
  const MeasuredEntry baseline = Processes("G.B", 100.0, offsets, 0.01);
  const std::vector<double> ratios = PerProcessRatios(entry, baseline);
  ASSERT_EQ(ratios.size(), offsets.size());
  for (const double ratio : ratios) {
    EXPECT_NEAR(ratio, 1.1, 1e-12);
  }
  // A process that measured only one of the two gives no ratio.
  MeasuredEntry withAnother = entry;
  withAnother.processes.back() = 9;
  EXPECT_EQ(PerProcessRatios(withAnother, baseline).size(), offsets.size());
  const MeasuredEntry zero{"G.Z", {0.0}, {0}};
  EXPECT_TRUE(PerProcessRatios(entry, zero).empty());
}

TEST(SmallestTwoSidedP, IsTwoOverTheArrangements) {
  struct Case {
    std::size_t m;
    std::size_t n;
    double p;
  };
  const Case cases[] = {{5, 5, 2.0 / 252},      {3, 3, 0.1},      {2, 2, 1.0 / 3}, {1, 5, 1.0 / 3},
                        {10, 10, 2.0 / 184756}, {4, 3, 2.0 / 35}, {0, 3, 1.0},     {1, 1, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + " against " + std::to_string(c.n));
    EXPECT_NEAR(SmallestTwoSidedP(c.m, c.n), c.p, 1e-15);
    EXPECT_DOUBLE_EQ(SmallestTwoSidedP(c.n, c.m), SmallestTwoSidedP(c.m, c.n));
  }
}

TEST(SpreadOf, WarnsWhenProcessesStandFartherApartThanSamples) {
  // Within: +-2 % around each median, MAD 1 % of it.
  const auto wide = SpreadOf(Processes("G.E", 100.0, {1.0, 1.1, 0.95}, 0.02));
  EXPECT_NEAR(wide.maxOverMin, 1.1 / 0.95, 1e-12);
  EXPECT_NEAR(wide.withinShare, 0.01, 1e-12);
  EXPECT_TRUE(wide.dwarfsWithin);

  const auto close = SpreadOf(Processes("G.E", 100.0, {1.0, 1.01, 0.995}, 0.02));
  EXPECT_FALSE(close.dwarfsWithin);
  // A quiet body (MAD 0.1 %) whose five processes stand 2.4 % apart: many
  // times its spread, but less than runs on one host move anyway.
  const auto quiet = SpreadOf(Processes("G.E", 100.0, {1.0, 1.024, 0.999, 1.01, 1.005}, 0.002));
  EXPECT_NEAR(quiet.maxOverMin, 1.024 / 0.999, 1e-12);
  EXPECT_FALSE(quiet.dwarfsWithin);
  const auto apart = SpreadOf(Processes("G.E", 100.0, {1.0, 1.06, 0.999, 1.01, 1.005}, 0.002));
  EXPECT_TRUE(apart.dwarfsWithin);
  const auto one = SpreadOf(Processes("G.E", 100.0, {1.0}, 0.02));
  EXPECT_TRUE(std::isnan(one.maxOverMin));
  EXPECT_FALSE(one.dwarfsWithin);
}

TEST(JoinProcesses, NumbersEachRunsProcessesAfterThoseBefore) {
  const MeasuredRun first = {{"A.X", {1.0, 2.0}, {}}, {"A.Y", {5.0}, {}}};
  const MeasuredRun second = {{"A.Y", {6.0, 7.0}, {0, 1}}, {"A.Z", {9.0}, {1}}};
  const MeasuredRun third = {{"A.X", {3.0}, {}}};
  const MeasuredRun joined = JoinProcesses({first, second, third});
  ASSERT_EQ(joined.size(), 3U);
  EXPECT_EQ(joined[0].name, "A.X");
  EXPECT_EQ(joined[0].nanoseconds, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(joined[0].processes, (std::vector<std::size_t>{0, 0, 3}));
  EXPECT_EQ(joined[1].name, "A.Y");
  EXPECT_EQ(joined[1].processes, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(joined[2].name, "A.Z");
  EXPECT_EQ(joined[2].processes, (std::vector<std::size_t>{2}));
}

TEST(JoinProcesses, KeepsEveryRunsCountsInOrder) {
  MeasuredEntry first{"C.X", {1.0, 1.0}, {}};
  first.instructions = {120.0, 121.0};
  MeasuredEntry second{"C.X", {1.0}, {}};
  second.instructions = {122.0};
  const MeasuredRun joined = JoinProcesses({{first}, {second}});
  ASSERT_EQ(joined.size(), 1U);
  EXPECT_EQ(joined[0].instructions, (std::vector<double>{120.0, 121.0, 122.0}));
}

}  // namespace
