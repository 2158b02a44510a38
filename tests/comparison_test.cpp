// The gate's verdicts on synthetic runs: real slowdowns, too few samples,
// noise, added and removed entries, and the geometric mean.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/comparison.h"

namespace {

using zorvik::model::CompareRuns;
using zorvik::model::Comparison;
using zorvik::model::EntryComparison;
using zorvik::model::GateSettings;
using zorvik::model::GateTest;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::model::Verdict;

// `count` times spread evenly over median * (1 +- share), in an interleaved
// order; the set is symmetric, so its median is `median`.
std::vector<double> Noisy(double median, std::size_t count, double share) {
  // A count of 0 leaves the loop unentered and gives no times.
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    // The multiplication only reorders 0 to count - 1: for a count of 5, k runs 0, 2, 4, 1, 3. A
    // count divisible by 7 would repeat values, such as k = 0 throughout for 7, and the set would
    // no longer spread evenly.
    const std::size_t k = (i * 7) % count;  // 7 is prime to every count used here
    // Maps k onto -1 to 1; a single value takes the middle, as the division would otherwise be 0
    // by 0. For an even count the two middle steps are opposite, -1/29 and 1/29 for 30, and
    // average to 0.
    const double step = count == 1 ? 0.0 : 2.0 * static_cast<double>(k) / (count - 1) - 1.0;
    values.push_back(median * (1.0 + share * step));
  }
  return values;
}

// An empty percent means that no entry can fail, which differs from 0, where any significant
// slowdown may.
GateSettings FailAbove(std::optional<double> percent, double alpha = 0.05) {
  GateSettings settings;
  settings.failAbovePercent = percent;
  settings.alpha = alpha;
  return settings;
}

TEST(CompareRuns, JudgesEachEntryByItsChangeAndTheUTest) {
  struct Case {
    const char* what;
    std::vector<double> before;
    std::vector<double> after;
    GateSettings settings;
    Verdict verdict;
  };
  // Several rows repeat the same times under other settings, so that the setting alone decides: 20
  // % slower fails at 10 % but is only slower at 25 % or with no limit. In the wide noise the
  // medians go from 300 to 330, past the 5 % limit, but U is only 15 of 25, so the change does not
  // count.
  const Case cases[] = {
      {"20 % slower, 30 a side, fails at 10 %", Noisy(100, 30, 0.05), Noisy(120, 30, 0.05),
       FailAbove(10), Verdict::Failed},
      {"20 % slower, 3 a side: no verdict", Noisy(100, 3, 0.05), Noisy(120, 3, 0.05), FailAbove(10),
       Verdict::TooFewSamples},
      {"20 % slower, 4 before and 30 after: no verdict", Noisy(100, 4, 0.05), Noisy(120, 30, 0.05),
       FailAbove(10), Verdict::TooFewSamples},
      {"20 % slower, allowed 25 %", Noisy(100, 30, 0.05), Noisy(120, 30, 0.05), FailAbove(25),
       Verdict::Slower},
      {"20 % slower, nothing can fail", Noisy(100, 30, 0.05), Noisy(120, 30, 0.05),
       FailAbove(std::nullopt), Verdict::Slower},
      {"20 % faster never fails", Noisy(100, 30, 0.05), Noisy(80, 30, 0.05), FailAbove(0),
       Verdict::Faster},
      {"+-5 % noise, equal medians, at 0 %", Noisy(100, 30, 0.05), Noisy(100, 31, 0.05),
       FailAbove(0), Verdict::WithinNoise},
      {"+-5 % noise against +-2 %, equal medians, at 1 %", Noisy(100, 30, 0.05),
       Noisy(100, 30, 0.02), FailAbove(1), Verdict::WithinNoise},
      {"10 % slower within wide noise",
       {100, 200, 300, 400, 500},
       {120, 220, 330, 440, 550},
       FailAbove(5),
       Verdict::WithinNoise},
      // U = 24 of 25: the exact two-sided p is 4/252 = 0.016.
      {"25 % slower, p = 0.016 < alpha 0.05",
       {10, 11, 12, 13, 14},
       {13.5, 14.5, 15, 16, 17},
       FailAbove(10, 0.05),
       Verdict::Failed},
      {"25 % slower, p = 0.016 >= alpha 0.01",
       {10, 11, 12, 13, 14},
       {13.5, 14.5, 15, 16, 17},
       FailAbove(10, 0.01),
       Verdict::WithinNoise},
      {"no times before", {}, Noisy(100, 30, 0.05), FailAbove(10), Verdict::NoTime},
      {"no times after", Noisy(100, 30, 0.05), {}, FailAbove(10), Verdict::NoTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both runs hold one entry of the same name, since entries are matched by name. They carry no
    // process numbers, so the test runs on the samples themselves.
    const Comparison comparison = CompareRuns({{"G.E", c.before}}, {{"G.E", c.after}}, c.settings);
    ASSERT_EQ(comparison.entries.size(), 1U);
    const EntryComparison& entry = comparison.entries[0];
    EXPECT_EQ(entry.name, "G.E");
    EXPECT_EQ(entry.verdict, c.verdict);
    // Only a Failed verdict fails the whole comparison; too few samples or a missing time does
    // not.
    EXPECT_EQ(comparison.failed, c.verdict == Verdict::Failed);
    EXPECT_EQ(entry.samplesBefore, c.before.size());
    EXPECT_EQ(entry.samplesAfter, c.after.size());
    // Five samples are needed on each side, not in total: 4 against 30 leaves p as NaN, just as an
    // empty side does.
    const bool tested = c.before.size() >= 5 && c.after.size() >= 5;
    EXPECT_EQ(std::isnan(entry.pValue), !tested) << entry.pValue;
  }
}

TEST(CompareRuns, GivesTheMediansChangeAndPValueOfARealSlowdown) {
  const Comparison comparison =
      CompareRuns({{"G.E", Noisy(100, 30, 0.05)}}, {{"G.E", Noisy(120, 30, 0.05)}}, FailAbove(10));
  const EntryComparison& entry = comparison.entries.at(0);
  EXPECT_DOUBLE_EQ(entry.medianBefore, 100.0);
  EXPECT_DOUBLE_EQ(entry.medianAfter, 120.0);
  // The change is the ratio less one, 120 / 100 - 1, as a fraction and not in percent.
  EXPECT_NEAR(entry.change, 0.2, 1e-12);
  // The samples do not overlap at all.
  EXPECT_LT(entry.pValue, 1e-9);
  // With a single entry the mean is that entry's own ratio.
  EXPECT_DOUBLE_EQ(comparison.geometricMeanRatio, 1.2);
}

TEST(CompareRuns, ListsAddedAndRemovedEntriesAfterTheComparedOnes) {
  // The two runs list their entries in different orders, so the result shows which one is
  // followed.
  const MeasuredRun before = {
      {"A.Kept", Noisy(100, 5, 0.01)}, {"A.Gone", Noisy(50, 5, 0.01)}, {"A.Late", {7.0}}};
  const MeasuredRun after = {
      {"A.New", Noisy(10, 5, 0.01)}, {"A.Late", {14.0}}, {"A.Kept", Noisy(100, 5, 0.01)}};
  const Comparison comparison = CompareRuns(before, after, FailAbove(10));
  std::vector<std::string> names;
  std::vector<Verdict> verdicts;
  for (const EntryComparison& entry : comparison.entries) {
    names.push_back(entry.name);
    verdicts.push_back(entry.verdict);
  }
  // The order is that of the run after, with added entries in their place; those found only before
  // come last.
  EXPECT_EQ(names, (std::vector<std::string>{"A.New", "A.Late", "A.Kept", "A.Gone"}));
  // A.Late has one sample a side and so gets no test, while A.Kept has the same times twice.
  EXPECT_EQ(verdicts, (std::vector<Verdict>{Verdict::Added, Verdict::TooFewSamples,
                                            Verdict::WithinNoise, Verdict::Removed}));
  const EntryComparison& added = comparison.entries[0];
  // A missing side is NaN rather than 0, so that it cannot be taken for a measured time, and the
  // change is NaN with it.
  EXPECT_TRUE(std::isnan(added.medianBefore));
  EXPECT_DOUBLE_EQ(added.medianAfter, 10.0);
  EXPECT_TRUE(std::isnan(added.change));
  const EntryComparison& removed = comparison.entries[3];
  EXPECT_DOUBLE_EQ(removed.medianBefore, 50.0);
  EXPECT_TRUE(std::isnan(removed.medianAfter));
  EXPECT_FALSE(comparison.failed);
  // A.Late doubled, A.Kept stayed: the geometric mean of 2 and 1.
  EXPECT_EQ(comparison.geometricMeanCount, 2U);
  EXPECT_DOUBLE_EQ(comparison.geometricMeanRatio, std::sqrt(2.0));
}

// What the gate's exit status rests on: entries that failed after the change,
// entries with times on both sides, and those with medians alone.
TEST(CompareRuns, CountsFailedEntriesAndWhatWasComparedAtAll) {
  // A failed entry carries no times, only the flag.
  zorvik::model::MeasuredEntry failed{"A.Broke", {}};
  failed.failed = true;
  // With medianOnly set, the one number is a median already taken and not a sample.
  zorvik::model::MeasuredEntry medianBefore{"A.Median", {30.0}};
  medianBefore.medianOnly = true;
  zorvik::model::MeasuredEntry medianAfter{"A.Median", {90.0}};
  medianAfter.medianOnly = true;
  zorvik::model::MeasuredEntry newAndFailed{"A.NewBroke", {}};
  newAndFailed.failed = true;
  const MeasuredRun before = {{"A.Broke", Noisy(10, 5, 0.01)}, medianBefore, {"A.Gone", {1.0}}};
  const MeasuredRun after = {failed, medianAfter, newAndFailed};
  const Comparison comparison = CompareRuns(before, after, FailAbove(10));
  std::vector<Verdict> verdicts;
  for (const EntryComparison& entry : comparison.entries) {
    verdicts.push_back(entry.verdict);
  }
  // A failure after the change goes before the other verdicts: A.Broke has no times after and
  // A.NewBroke did not exist before, yet both are EntryFailed rather than NoTime and Added.
  EXPECT_EQ(verdicts, (std::vector<Verdict>{Verdict::EntryFailed, Verdict::MediansOnly,
                                            Verdict::EntryFailed, Verdict::Removed}));
  EXPECT_EQ(comparison.entriesFailed, 2U);
  // Only A.Median has times on both sides; A.Broke lost its times and A.Gone its entry.
  EXPECT_EQ(comparison.withTimes, 1U);
  EXPECT_EQ(comparison.mediansOnly, 1U);
  // Three times slower, but with no samples to test: no verdict of Failed.
  EXPECT_DOUBLE_EQ(comparison.entries[1].change, 2.0);
  EXPECT_TRUE(std::isnan(comparison.entries[1].pValue));
  EXPECT_FALSE(comparison.failed);

  // The runs share no name, so nothing is compared. The count of 0 tells this apart from a
  // comparison that found no change.
  const Comparison nothing = CompareRuns(before, {{"B.Other", {1.0}}}, FailAbove(10));
  EXPECT_EQ(nothing.withTimes, 0U);
  EXPECT_EQ(nothing.entriesFailed, 0U);
}

// A has the ratio 2 and B the ratio 8, whose geometric mean is 4, where an arithmetic one would
// give 5. Zero is 0 by 0 and None has no times, so neither has a ratio to count. One sample a side
// is enough here, as the mean needs no test.
TEST(CompareRuns, AveragesRatiosGeometricallyAndSkipsThoseWithoutOne) {
  const MeasuredRun before = {{"A", {10.0}}, {"B", {10.0}}, {"Zero", {0.0}}, {"None", {}}};
  const MeasuredRun after = {{"A", {20.0}}, {"B", {80.0}}, {"Zero", {0.0}}, {"None", {}}};
  const Comparison comparison = CompareRuns(before, after, FailAbove(std::nullopt));
  EXPECT_EQ(comparison.geometricMeanCount, 2U);
  EXPECT_DOUBLE_EQ(comparison.geometricMeanRatio, 4.0);

  // With no ratio at all the mean is NaN and not 1, which would read as no change.
  const Comparison nothing = CompareRuns({{"None", {}}}, {{"None", {}}}, FailAbove(10));
  EXPECT_EQ(nothing.geometricMeanCount, 0U);
  EXPECT_TRUE(std::isnan(nothing.geometricMeanRatio));
}

// Processes of 5 samples each, within +-1 % of 100 ns times the process's
// offset times `factor`.
MeasuredEntry Processes(const std::vector<double>& offsets, double factor = 1.0) {
  // The name is fixed so that the entries built for the two sides match each other.
  MeasuredEntry entry{"G.E", {}, {}};
  for (std::size_t p = 0; p < offsets.size(); ++p) {
    for (const double noise : Noisy(1.0, 5, 0.01)) {
      // The noise is symmetric around 1, so the median of process p is 100 * offset * factor: with
      // offset 1.06 and factor 1 its samples run from 104.94 to 107.06, around 106.
      entry.nanoseconds.push_back(100.0 * offsets[p] * factor * noise);
      // Both vectors grow together, as each sample's process is found at the same index.
      entry.processes.push_back(p);
    }
  }
  return entry;
}

// The median offset is 1.0 here and 1.01 in the next list. Times 1.1 the smallest offset after,
// 0.97, becomes 1.067, just above the largest before, 1.06, so the slowed processes do not overlap
// the others. A change to either list must keep this.
const std::vector<double> kOffsetsBefore = {1.0, 1.06, 0.96, 1.03, 0.98};
const std::vector<double> kOffsetsAfter = {1.03, 0.97, 1.05, 1.0, 1.01};

// The samples of one process a side take a 3 % offset between processes for
// a change; the medians of 5 processes a side see the same offsets as noise,
// and still catch a real 10 % slowdown.
TEST(CompareRuns, TestsProcessMediansWhenBothSidesHoldSeveralProcesses) {
  struct Case {
    const char* what;
    MeasuredEntry before;
    MeasuredEntry after;
    GateTest test;
    Verdict verdict;
    std::size_t processesBefore;
    std::size_t processesAfter;
  };
  // Medians are tested only when both sides hold more than one process; one against 5 falls back
  // to samples. The smallest p is 2 over the number of ways to split the processes: 2/70 = 0.029
  // for 4 against 4, but 2/20 = 0.1 for 3 against 3 and 2/21 = 0.095 for 2 against 5, both above
  // 0.05.
  const Case cases[] = {
      {"one process a side, offset 3 %", Processes({1.0}), Processes({1.03}), GateTest::Samples,
       Verdict::Failed, 1, 1},
      {"5 processes a side, unchanged", Processes(kOffsetsBefore), Processes(kOffsetsAfter),
       GateTest::ProcessMedians, Verdict::WithinNoise, 5, 5},
      {"5 processes a side, 10 % slower", Processes(kOffsetsBefore), Processes(kOffsetsAfter, 1.1),
       GateTest::ProcessMedians, Verdict::Failed, 5, 5},
      {"one process before, 5 after", Processes({1.0}), Processes(kOffsetsAfter, 1.1),
       GateTest::Samples, Verdict::Failed, 1, 5},
      {"4 against 4 can reach 0.05", Processes({1.0, 1.01, 0.99, 1.02}),
       Processes({1.2, 1.21, 1.19, 1.22}), GateTest::ProcessMedians, Verdict::Failed, 4, 4},
      {"3 against 3 cannot", Processes({1.0, 1.01, 0.99}), Processes({1.2, 1.21, 1.19}),
       GateTest::ProcessMedians, Verdict::TooFewProcesses, 3, 3},
      {"2 against 5 cannot", Processes({1.0, 1.01}), Processes(kOffsetsAfter, 1.3),
       GateTest::ProcessMedians, Verdict::TooFewProcesses, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit of 1 % lies below the 3 % offset, so the single processes fail: 99 to 101 against
    // 101.97 to 104.03 do not overlap.
    const Comparison comparison = CompareRuns({c.before}, {c.after}, FailAbove(1));
    EXPECT_EQ(comparison.test, c.test);
    EXPECT_EQ(comparison.processesBefore, c.processesBefore);
    EXPECT_EQ(comparison.processesAfter, c.processesAfter);
    const EntryComparison& entry = comparison.entries.at(0);
    EXPECT_EQ(entry.test, c.test);
    EXPECT_EQ(entry.verdict, c.verdict);
    EXPECT_EQ(entry.processesBefore, c.processesBefore);
    EXPECT_EQ(entry.processesAfter, c.processesAfter);
    // Too few processes leave p unset, even though each side has 10 samples or more.
    EXPECT_EQ(std::isnan(entry.pValue), c.verdict == Verdict::TooFewProcesses);
  }
}

TEST(CompareRuns, TakesTheMedianOverProcessesOfEachProcesssMedian) {
  const Comparison comparison =
      CompareRuns({Processes(kOffsetsBefore)}, {Processes(kOffsetsAfter, 1.1)}, FailAbove(1));
  const EntryComparison& entry = comparison.entries.at(0);
  EXPECT_DOUBLE_EQ(entry.medianBefore, 100.0);
  // The middle offset after is 1.01, which the factor of 1.1 turns into 111.1 ns.
  EXPECT_DOUBLE_EQ(entry.medianAfter, 101.0 * 1.1);
  // Every process after is slower than every one before: U = 25 of 25, and
  // the exact p is the smallest that 5 against 5 can give, 2 / 252.
  EXPECT_NEAR(entry.pValue, 2.0 / 252.0, 1e-12);
  // The count stays that of the raw samples, 5 processes of 5, though the test saw only 5 medians.
  EXPECT_EQ(entry.samplesBefore, 25U);
}

}  // namespace
