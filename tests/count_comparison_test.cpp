// The gate on counted instructions: the change alone where counts repeat,
// the U test and the spread where they do not, never the times.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/count_comparison.h"

namespace {

using zorvik::model::CompareCounts;
using zorvik::model::Comparison;
using zorvik::model::EntryComparison;
using zorvik::model::GateSettings;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::model::Verdict;

// An entry whose samples took `counts` instructions per call, each in a time
// that says the opposite of the counts, so that a comparison of times shows.
MeasuredEntry Counted(const std::string& name, const std::vector<double>& counts,
                      double nanoseconds) {
  MeasuredEntry entry;
  entry.name = name;
  entry.nanoseconds.assign(counts.size(), nanoseconds);
  entry.instructions = counts;
  return entry;
}

GateSettings FailAbove(std::optional<double> percent) {
  GateSettings settings;
  settings.failAbovePercent = percent;
  settings.counts = true;
  return settings;
}

TEST(CompareCounts, JudgesRepeatingCountsByTheirChangeAlone) {
  struct Case {
    const char* what;
    std::vector<double> before;
    std::vector<double> after;
    std::optional<double> failAbove;
    Verdict verdict;
    bool exact;
  };
  const Case cases[] = {
      {"equal", {1000, 1000, 1000}, {1000, 1000, 1000}, 0.1, Verdict::WithinNoise, true},
      // One instruction left over a sample of 9478 calls, and none over 9000.
      {"equal but for a sample's remainder",
       {81.0001055, 81.0001055},
       {81, 81},
       0.0,
       Verdict::WithinNoise,
       true},
      {"one instruction in a thousand calls",
       {81, 81},
       {81.001, 81.001},
       0.0,
       Verdict::Failed,
       true},
      {"+0.05 % under 0.1 %",
       {1000, 1000, 1000},
       {1000.5, 1000.5, 1000.5},
       0.1,
       Verdict::Slower,
       true},
      {"+0.5 % over 0.1 %", {1000, 1000, 1000}, {1005, 1005, 1005}, 0.1, Verdict::Failed, true},
      {"+0.5 %, one sample a side", {1000}, {1005}, 0.1, Verdict::Failed, true},
      {"+0.5 %, nothing can fail",
       {1000, 1000, 1000},
       {1005, 1005, 1005},
       std::nullopt,
       Verdict::Slower,
       true},
      {"-0.5 % never fails", {1005, 1005, 1005}, {1000, 1000, 1000}, 0.0, Verdict::Faster, true},
      // Samples that differ get the U test, which 3 a side cannot pass.
      {"+0.5 %, samples differ after",
       {1000, 1000, 1000},
       {1004, 1005, 1006},
       0.1,
       Verdict::TooFewSamples,
       false},
      {"+0.5 %, samples differ, 5 a side",
       {999, 1000, 1000, 1000, 1001},
       {1004, 1005, 1005, 1005, 1006},
       0.1,
       Verdict::Failed,
       false},
      {"+0.05 %, samples differ, 5 a side",
       {999, 1000, 1000, 1000, 1001},
       {999.5, 1000.5, 1000.5, 1000.5, 1001.5},
       0.1,
       Verdict::WithinNoise,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Times that fall where counts rise: only a comparison of times would pass.
    const MeasuredRun before = {Counted("G.E", c.before, 200.0)};
    const MeasuredRun after = {Counted("G.E", c.after, 100.0)};
    const Comparison comparison = CompareCounts(before, after, FailAbove(c.failAbove));
    ASSERT_EQ(comparison.entries.size(), 1U);
    const EntryComparison& entry = comparison.entries[0];
    EXPECT_EQ(entry.verdict, c.verdict);
    EXPECT_EQ(entry.exact, c.exact);
    EXPECT_EQ(comparison.failed, c.verdict == Verdict::Failed);
    EXPECT_EQ(comparison.withTimes, 1U);
    // The figures are counts per call (each case's middle sample), not times.
    EXPECT_DOUBLE_EQ(entry.change, entry.medianAfter / entry.medianBefore - 1.0);
    EXPECT_EQ(entry.medianBefore, c.before[c.before.size() / 2]);
    EXPECT_EQ(entry.medianAfter, c.after[c.after.size() / 2]);
    // A repeating count needs no test.
    EXPECT_EQ(std::isnan(entry.pValue), c.exact || c.verdict == Verdict::TooFewSamples);
  }
}

TEST(CompareCounts, GivesEachSidesSpreadWhereSamplesDiffer) {
  const MeasuredRun before = {Counted("G.Moves", {990, 1000, 1010}, 1.0),
                              Counted("G.Still", {50, 50, 50}, 1.0)};
  const MeasuredRun after = {Counted("G.Moves", {1000, 1000, 1000}, 1.0),
                             Counted("G.Still", {50, 50, 50}, 1.0)};
  const Comparison comparison = CompareCounts(before, after, FailAbove(0.1));
  ASSERT_EQ(comparison.entries.size(), 2U);
  EXPECT_DOUBLE_EQ(comparison.entries[0].spreadBefore, 0.02);
  EXPECT_DOUBLE_EQ(comparison.entries[0].spreadAfter, 0.0);
  EXPECT_FALSE(comparison.entries[0].exact);
  EXPECT_TRUE(comparison.entries[1].exact);
  EXPECT_DOUBLE_EQ(comparison.entries[1].spreadBefore, 0.0);
}

TEST(CompareCounts, KeepsFailedMissingAndUncountedEntriesOutOfTheChange) {
  MeasuredEntry broken = Counted("G.Broken", {}, 1.0);
  broken.failed = true;
  // Times without counts, as an entry that was not counted has.
  MeasuredEntry timed = Counted("G.Timed", {}, 1.0);
  timed.nanoseconds = {1.0, 1.0, 1.0};
  const MeasuredRun before = {Counted("G.Broken", {10, 10, 10}, 1.0),
                              Counted("G.Timed", {10, 10, 10}, 1.0),
                              Counted("G.Gone", {10, 10, 10}, 1.0)};
  const MeasuredRun after = {broken, timed, Counted("G.New", {10, 10, 10}, 1.0)};
  const Comparison comparison = CompareCounts(before, after, FailAbove(0.1));
  ASSERT_EQ(comparison.entries.size(), 4U);
  const Verdict verdicts[] = {Verdict::EntryFailed, Verdict::NoTime, Verdict::Added,
                              Verdict::Removed};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(comparison.entries[i].name);
    EXPECT_EQ(comparison.entries[i].verdict, verdicts[i]);
    EXPECT_FALSE(comparison.entries[i].exact);
  }
  EXPECT_EQ(comparison.entriesFailed, 1U);
  EXPECT_EQ(comparison.withTimes, 0U);
  EXPECT_FALSE(comparison.failed);
}

}  // namespace
