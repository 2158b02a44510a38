// The gate on pairs of processes: what the pairs see that two groups do not,
// when an entry counts as decided, and how the table shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/comparison.h"
#include "model/paired_comparison.h"
#include "reporting/comparison_table.h"
#include "reporting/report.h"

namespace {

using zorvik::model::CompareAtLook;
using zorvik::model::Comparison;
using zorvik::model::Decided;
using zorvik::model::EntryComparison;
using zorvik::model::GateSettings;
using zorvik::model::GateTest;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::model::PairLogRatios;
using zorvik::model::Verdict;

// Ten processes whose host phase moves them by up to 25 %, the same phase
// for the two processes of a pair; each process takes three samples.
MeasuredEntry Processes(const std::string& name, double ratio, double jitter) {
  const std::vector<double> phase = {1.0, 1.2, 0.85, 1.25, 0.9, 1.1, 0.8, 1.15, 0.95, 1.05};
  MeasuredEntry entry{name, {}, {}};
  for (std::size_t process = 0; process < phase.size(); ++process) {
    // An alternating wobble of the ratio, so that pairs differ a little.
    const double wobble =
        1.0 + jitter * (process % 2 == 0 ? 1.0 : -1.0) * static_cast<double>(process + 1) / 10.0;
    for (const double sample : {0.99, 1.0, 1.01}) {
      entry.nanoseconds.push_back(100.0 * phase[process] * ratio * wobble * sample);
      entry.processes.push_back(process);
    }
  }
  return entry;
}

GateSettings FailAbove(std::optional<double> percent) {
  GateSettings settings;
  settings.failAbovePercent = percent;
  return settings;
}

const EntryComparison& Entry(const Comparison& comparison, const std::string& name) {
  for (const EntryComparison& entry : comparison.entries) {
    if (entry.name == name) {
      return entry;
    }
  }
  throw std::logic_error("no entry " + name);
}

TEST(PairedComparison, PairsSeeAChangeThatTheHostsPhaseHidesFromTwoGroups) {
  const MeasuredRun before = {Processes("Slowed", 1.0, 0.0), Processes("Same", 1.0, 0.0)};
  const MeasuredRun after = {Processes("Slowed", 1.05, 0.004), Processes("Same", 1.0, 0.002)};
  const Comparison groups = zorvik::model::CompareRuns(before, after, FailAbove(3.0));
  EXPECT_EQ(Entry(groups, "Slowed").verdict, Verdict::WithinNoise);
  const Comparison paired = CompareAtLook(before, after, before, after, FailAbove(3.0), 0.05);
  EXPECT_EQ(paired.test, GateTest::PairedProcesses);
  EXPECT_EQ(paired.pairs, 10U);
  const EntryComparison& slowed = Entry(paired, "Slowed");
  EXPECT_EQ(slowed.verdict, Verdict::Failed);
  EXPECT_NEAR(slowed.change, 0.05, 0.003);
  EXPECT_LT(slowed.pValue, 0.01);
  EXPECT_GT(slowed.ratioLow, 1.03);
  EXPECT_LT(slowed.ratioHigh, 1.07);
  EXPECT_GE(slowed.coverage, 0.95);
  EXPECT_TRUE(paired.failed);
  const EntryComparison& same = Entry(paired, "Same");
  EXPECT_EQ(same.verdict, Verdict::Unchanged);
  EXPECT_LT(same.ratioLow, 1.0);
  EXPECT_GT(same.ratioHigh, 1.0);
  EXPECT_LT(same.ratioHigh, 1.003);
  // Ten pairs this tight could find a change far below a per cent.
  EXPECT_LT(same.detectable, 0.01);
  EXPECT_GT(same.detectable, 0.0);
}

TEST(PairedComparison, DecidedOnceItFailedOrCanNoLongerFail) {
  const MeasuredRun before = {Processes("Slowed", 1.0, 0.0), Processes("Same", 1.0, 0.0),
                              Processes("Noisy", 1.0, 0.0)};
  const MeasuredRun after = {Processes("Slowed", 1.05, 0.004), Processes("Same", 1.0, 0.002),
                             Processes("Noisy", 1.0, 0.3)};
  struct Case {
    std::optional<double> limit;
    bool slowed;
    bool same;
    bool noisy;
  };
  // Without a limit only significance decides; the noisy entry's interval
  // reaches far past any limit here.
  for (const Case& c : {Case{3.0, true, true, false}, Case{10.0, true, true, false},
                        Case{std::nullopt, true, false, false}}) {
    const Comparison comparison =
        CompareAtLook(before, after, before, after, FailAbove(c.limit), 0.05);
    EXPECT_EQ(Decided(Entry(comparison, "Slowed"), FailAbove(c.limit), 0.05), c.slowed);
    EXPECT_EQ(Decided(Entry(comparison, "Same"), FailAbove(c.limit), 0.05), c.same);
    EXPECT_EQ(Decided(Entry(comparison, "Noisy"), FailAbove(c.limit), 0.05), c.noisy);
  }
  // At 10 % the slowed entry passes: significant, but inside the limit.
  const Comparison loose = CompareAtLook(before, after, before, after, FailAbove(10.0), 0.05);
  EXPECT_EQ(Entry(loose, "Slowed").verdict, Verdict::Slower);
}

TEST(PairedComparison, TooFewPairsForTheLevelLeaveItToTheUTest) {
  MeasuredEntry before = Processes("E", 1.0, 0.0);
  MeasuredEntry after = Processes("E", 1.05, 0.004);
  // Five pairs: the signed-rank test's floor is 2 / 2^5 = 0.0625.
  for (MeasuredEntry* entry : {&before, &after}) {
    entry->nanoseconds.resize(15);
    entry->processes.resize(15);
  }
  const Comparison comparison =
      CompareAtLook({before}, {after}, {before}, {after}, FailAbove(3.0), 0.05);
  EXPECT_EQ(comparison.entries[0].test, GateTest::ProcessMedians);
  EXPECT_TRUE(std::isnan(comparison.entries[0].ratioLow));
  EXPECT_FALSE(Decided(comparison.entries[0], FailAbove(3.0), 0.05));
  // At a look's share of alpha even ten pairs may be too few: 2 / 2^10 > 0.001.
  const MeasuredRun ten = {Processes("E", 1.0, 0.0)};
  const Comparison strict = CompareAtLook(ten, ten, ten, ten, FailAbove(3.0), 0.001);
  EXPECT_EQ(strict.entries[0].test, GateTest::ProcessMedians);
}

TEST(PairedComparison, AnEntryFailedAtOneLookStaysFailed) {
  const MeasuredRun before = {Processes("Slowed", 1.0, 0.0), Processes("Same", 1.0, 0.0)};
  const MeasuredRun slower = {Processes("Slowed", 1.05, 0.004), Processes("Same", 1.0, 0.002)};
  const MeasuredRun even = {Processes("Slowed", 1.0, 0.002), Processes("Same", 1.0, 0.002)};
  std::vector<EntryComparison> failures;
  Comparison first = CompareAtLook(before, slower, before, slower, FailAbove(3.0), 0.05);
  zorvik::model::KeepFailures(first, failures);
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_EQ(failures[0].name, "Slowed");
  // A later look that alone would pass it keeps the earlier failure, and the
  // figures that failed it; the other entry is judged afresh.
  Comparison later = CompareAtLook(before, even, before, even, FailAbove(3.0), 0.05);
  EXPECT_FALSE(later.failed);
  zorvik::model::KeepFailures(later, failures);
  EXPECT_TRUE(later.failed);
  EXPECT_EQ(Entry(later, "Slowed").verdict, Verdict::Failed);
  EXPECT_NEAR(Entry(later, "Slowed").change, 0.05, 0.003);
  EXPECT_EQ(Entry(later, "Same").verdict, Verdict::Unchanged);
  EXPECT_EQ(failures.size(), 1U);
}

TEST(PairedComparison, PairsOnlyProcessesOfOneNumberWithPositiveMedians) {
  const MeasuredEntry before{"E", {10, 20, 30, 40}, {0, 1, 2, 4}};
  const MeasuredEntry after{"E", {11, 0, 33, 44}, {0, 1, 3, 4}};
  // Process 1 has a median of 0 after, 2 and 3 are on one side only.
  const std::vector<double> ratios = PairLogRatios(before, after);
  ASSERT_EQ(ratios.size(), 2U);
  EXPECT_NEAR(ratios[0], std::log(1.1), 1e-12);
  EXPECT_NEAR(ratios[1], std::log(1.1), 1e-12);
}

TEST(PairedComparison, TheTableSaysWhatTheIntervalCovers) {
  const MeasuredRun before = {Processes("Same", 1.0, 0.0)};
  const MeasuredRun after = {Processes("Same", 1.0, 0.002)};
  Comparison comparison = CompareAtLook(before, after, before, after, FailAbove(1.0), 0.0125);
  comparison.looks = 4;
  std::ostringstream out;
  {
    const zorvik::report::ReportStream stream(out, zorvik::ColorMode::Never);
    zorvik::report::PrintComparison(stream, comparison, "a -> b");
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("  signed-rank test on pairs of processes, 10 pairs run side by side in "
                      "balanced blocks: the change is the centre of the pairs' after / before "
                      "ratios, and its interval holds the median ratio of pairs like these, run in "
                      "this invocation, as sure as said, not where another invocation's would "
                      "land; p < 0.0125 at each of 4 looks, alpha 0.05 split evenly\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("unchanged within ±0.1"), std::string::npos) << text;
  EXPECT_NE(text.find("% sure, 10 pairs, could find 0."), std::string::npos) << text;
  EXPECT_NE(text.find("[  PASSED  ] no entry slower by more than 1 % with p < 0.0125 "
                      "(signed-rank test on pairs of processes)"),
            std::string::npos)
      << text;
}

}  // namespace
