// The figures beside each best: human units, the warnings' thresholds on both
// sides, and the summary table as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "entry_of.h"
#include "model/analysis.h"
#include "model/entry_figures.h"
#include "model/record_access.h"
#include "reporting/csv_results.h"
#include "reporting/human_units.h"
#include "reporting/json_report.h"
#include "reporting/markdown_summary.h"
#include "reporting/summary.h"
#include "reporting/time_unit.h"
#include "reporting/warning_text.h"
#include "zorvik/fixture.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::model::EntryFigures;
using zorvik::model::FiguresOf;
using zorvik::model::WarningKind;

// HumanTime has to round to three digits before it settles on a unit. 999.4 ns stays "999 ns", but
// 999.6 ns would round to 1000 and so must read "1.00 us". Cases sit on both sides of that border,
// since choosing the unit from the unrounded value would break it.
TEST(HumanUnits, ThreeSignificantDigitsAndAUnit) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double nanoseconds;
    const char* text;
  };
  // The edges: 9996 ns is 9.996 us, which rounds to "10.0 us" and so loses a decimal. Seconds are
  // the largest unit, so 7.2e12 ns prints as "7200 s" with four digits. Nanoseconds are the
  // smallest, so 0.0123 ns gains decimals instead of moving to a smaller unit. NaN and infinity
  // print "-".
  const Case cases[] = {
      {0.0, "0.00 ns"},      {1.5604, "1.56 ns"}, {10.24, "10.2 ns"},  {123.4, "123 ns"},
      {999.4, "999 ns"},     {999.6, "1.00 us"},  {1234.0, "1.23 us"}, {9996.0, "10.0 us"},
      {456789.0, "457 us"},  {1.5e6, "1.50 ms"},  {2.5e9, "2.50 s"},   {7.2e12, "7200 s"},
      {0.0123, "0.0123 ns"}, {std::nan(""), "-"}, {inf, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(zorvik::report::HumanTime(c.nanoseconds), c.text);
  }
  // Digits before the point are never dropped: 12345.6 rounds to "12346", not to three digits
  // padded with zeros. A leading zero or a minus sign does not count as a digit, hence "0.400" and
  // "-1.23".
  EXPECT_EQ(zorvik::report::ThreeDigits(0.4), "0.400");
  EXPECT_EQ(zorvik::report::ThreeDigits(2.0), "2.00");
  EXPECT_EQ(zorvik::report::ThreeDigits(299.6), "300");
  EXPECT_EQ(zorvik::report::ThreeDigits(12345.6), "12346");
  EXPECT_EQ(zorvik::report::ThreeDigits(-1.234), "-1.23");
  // Percent takes a fraction, not a percentage, and keeps one decimal: 0.0234 becomes "2.3 %".
  EXPECT_EQ(zorvik::report::Percent(0.0234), "2.3 %");
}

// A record that ran with these samples.
std::shared_ptr<BenchmarkInfo> Ran(const char* name, std::uint64_t plannedSamples,
                                   std::uint64_t ops, const std::vector<std::uint64_t>& samples,
                                   std::uint64_t wall = 0) {
  // The group is "G" throughout, so reports show "G." before the name. A plannedSamples of 0 makes
  // the entry an automatic one, which the wall time cases depend on.
  auto info = std::make_shared<BenchmarkInfo>(
      "G", name, plannedSamples, ops,
      std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>());
  zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
    result.state = zorvik::EntryState::Ran;
    for (const std::uint64_t sample : samples) {
      // Callers pass microseconds and the record stores nanoseconds, so a sample given as 999 is
      // kept as 999000.
      result.sampleNanoseconds.push_back(sample * 1000);
    }
    result.samples = samples.size();
    // The start value carries the type of the sum: with a plain 0, std::accumulate would add up in
    // int.
    const std::uint64_t total = std::accumulate(samples.begin(), samples.end(), std::uint64_t{0});
    // A wall of 0 means "as long as the samples together", which leaves no untimed cost to warn
    // about. A test that wants such a cost passes its own wall time, also in microseconds.
    result.wallNanoseconds = 1000 * (wall != 0 ? wall : total);
  });
  return info;
}

// The same record, as an entry whose partner in rounds ran `slowdown` times
// slower in this entry's rounds than at its best.
std::shared_ptr<BenchmarkInfo> WithSlowRounds(std::shared_ptr<BenchmarkInfo> info,
                                              double slowdown) {
  // Edits the record in place and hands back the same pointer, so the call can wrap Ran() inside a
  // table of cases.
  zorvik_test::EditResult(
      *info, [slowdown](zorvik::model::EntryResult& result) { result.slowRounds = slowdown; });
  return info;
}

// The same record, as a benchmark with these ratios to its baseline.
std::shared_ptr<BenchmarkInfo> WithRatios(std::shared_ptr<BenchmarkInfo> info, double best,
                                          double median, double spread) {
  // The best ratio goes into both perCallRatio and baselineRatio. Were they to differ, as in
  // DifferentCallsPerSampleAreSaid, the CallsDiffer warning would join the one under test.
  zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
    result.perCallRatio = best;
    result.baselineRatio = best;
    result.medianRatio = median;
    result.ratioSpread = spread;
  });
  return info;
}

// Keeps the order of the warnings, so comparing the result with a list checks their order and
// number as well as their kinds.
std::vector<WarningKind> KindsOf(const EntryFigures& figures) {
  std::vector<WarningKind> kinds;
  for (const auto& warning : figures.warnings) {
    kinds.push_back(warning.kind);
  }
  return kinds;
}

// No clock step is passed to FiguresOf here, and the bound then lies at 1000 us: a best of 1000
// passes and 999 warns. Most cases therefore use samples of 1000 us or more, so that Resolution
// does not mix with the threshold they probe.
TEST(EntryFigures, WarnOnEachSideOfTheirThresholds) {
  using Kinds = std::vector<WarningKind>;
  struct Case {
    const char* what;
    std::shared_ptr<BenchmarkInfo> info;
    // Expected kinds in the order FiguresOf gives them; an empty list means no warning at all.
    Kinds kinds;
  };
  // Two traces: E sorts to 2000, 2000, 2125, 2250, 2250, so its median is 2125, its deviations are
  // 125 but for one 0, and the spread is 125 / 2125 = 5.9 %. F has a median of 1240 against a best
  // of 1000, while its deviations 0, 0, 10, 240, 240 give a MAD of just 10, so the median's
  // distance is tested without noise. Both halves of F hold a 1000, which rules out a drift
  // between them.
  const Case cases[] = {
      {"steady and long enough", Ran("A", 3, 1, {1000, 1000, 1000}), {}},
      {"best just under the resolution bound",
       Ran("B", 3, 1, {999, 999, 999}),
       {WarningKind::Resolution}},
      {"a 0 us best", Ran("C", 1, 1, {0}), {WarningKind::Resolution}},
      // MAD / median: 49 / 1000 and 125 / 2125. The halves' bests: 951 and
      // 1049 make a drift, 2000 and 2125 do not.
      {"spread under 5 %",
       Ran("D", 3, 1, {951, 1000, 1049}),
       {WarningKind::Resolution, WarningKind::DriftingHost}},
      {"spread over 5 %", Ran("E", 5, 1, {2000, 2250, 2000, 2250, 2125}), {WarningKind::Noise}},
      // median / best: 1.24 and 1.26, with a spread that stays under 5 % and
      // both halves' bests equal.
      {"median 24 % above the best", Ran("F", 5, 1, {1240, 1000, 1240, 1250, 1000}), {}},
      {"median 26 % above the best",
       Ran("H", 5, 1, {1260, 1000, 1260, 1270, 1000}),
       {WarningKind::Drift}},
      // The halves' bests: 1000 against 1090, and against 1110.
      {"halves 9 % apart", Ran("L", 6, 1, {1000, 1090, 1090, 1090, 1090, 1090}), {}},
      {"halves 11 % apart",
       Ran("M", 6, 1, {1000, 1110, 1110, 1110, 1110, 1110}),
       {WarningKind::DriftingHost}},
      {"a partner 9 % slower in its rounds",
       WithSlowRounds(Ran("N", 2, 1, {1000, 1000}), 1.09),
       {}},
      {"a partner 11 % slower in its rounds",
       WithSlowRounds(Ran("O", 2, 1, {1000, 1000}), 1.11),
       {WarningKind::SlowRounds}},
      // Automatic entries only: 4.9 and 5.1 times the timed time.
      {"wall time 4.9 times", Ran("I", 0, 1, {5000, 5000}, 49000), {}},
      {"wall time 5.1 times", Ran("J", 0, 1, {5000, 5000}, 51000), {WarningKind::UntimedCost}},
      {"a fixed count is not bounded", Ran("K", 2, 1, {5000, 5000}, 51000), {}},
      // Apart by 3 times a spread of 2 %, 6 %, on either side; a steady pair
      // apart by the 5 % floor.
      {"ratios 5.9 % apart", WithRatios(Ran("P", 2, 1, {1000, 1000}), 1.059, 1.0, 0.02), {}},
      {"ratios 6.1 % apart",
       WithRatios(Ran("Q", 2, 1, {1000, 1000}), 1.061, 1.0, 0.02),
       {WarningKind::RatiosDisagree}},
      {"the best ratio 6.1 % low",
       WithRatios(Ran("R", 2, 1, {1000, 1000}), 1.0, 1.061, 0.02),
       {WarningKind::RatiosDisagree}},
      {"steady ratios 4.9 % apart", WithRatios(Ran("S", 2, 1, {1000, 1000}), 1.049, 1.0, 0.0), {}},
      {"steady ratios 5.1 % apart",
       WithRatios(Ran("T", 2, 1, {1000, 1000}), 1.051, 1.0, 0.0),
       {WarningKind::RatiosDisagree}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the whole list, so an extra warning fails the case just as a missing one does.
    EXPECT_EQ(KindsOf(FiguresOf(zorvik_test::EntryOf(c.info, zorvik::model::EntryKind::Benchmark))),
              c.kinds);
  }
}

// The warnings of one cause make one line with one remedy, the one that fits
// how the entry was declared; a cause of its own keeps its line.
TEST(EntryFigures, OneWarningLinePerEntryAndCause) {
  zorvik::model::RunResults results;
  // Short has 2 samples of 999 us, 1998 us timed, against 20000 us of wall time: both the
  // resolution and the untimed cost apply. Unsteady has noise and slow rounds together. Ratio has
  // a single cause, 6.1 % apart where three spreads of 2 % allow 6 %.
  results.entries = {
      // kAutoOps: a best under 1000 clock steps, and 10 times its timed time
      // in wall time.
      zorvik_test::EntryOf(Ran("Short", 0, zorvik::kAutoOps, {999, 999}, 20000),
                           zorvik::model::EntryKind::Benchmark),
      // Spread 5.9 %, and a partner 20 % slower in its rounds.
      zorvik_test::EntryOf(
          WithSlowRounds(Ran("Unsteady", 5, 1, {2000, 2250, 2000, 2250, 2125}), 1.2),
          zorvik::model::EntryKind::Benchmark),
      zorvik_test::EntryOf(WithRatios(Ran("Ratio", 2, 1, {1000, 1000}), 1.061, 1.0, 0.02),
                           zorvik::model::EntryKind::Benchmark)};
  const std::vector<EntryFigures> figures = FiguresOf(results);
  // The first cause gives the merged warning its kind: Resolution takes in the untimed cost, and
  // Noise takes in the slow rounds. The second cause then shows in the text alone, which is why
  // the text is checked below.
  EXPECT_EQ(KindsOf(figures[0]), std::vector<WarningKind>{WarningKind::Resolution});
  EXPECT_EQ(KindsOf(figures[1]), std::vector<WarningKind>{WarningKind::Noise});
  EXPECT_EQ(KindsOf(figures[2]), std::vector<WarningKind>{WarningKind::RatiosDisagree});
  std::ostringstream text;
  // ColorMode::Never keeps colour codes out of the string, so it can be compared character by
  // character.
  const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
  zorvik::report::WriteWarnings(out, figures);
  // The one remedy for G.Short must satisfy both of its causes. The clock's step asks for samples
  // of 0.001 s, the untimed cost for 20 ms / 2 samples = 0.01 s, and the larger is printed. The
  // wall and timed seconds read 0.0 because 20 ms and 2 ms vanish at one decimal.
  EXPECT_EQ(
      text.str(),
      "Warnings:\n"
      "  ! G.Short: its best sample lasts 999 us, so the clock's 1 us step is 0.1 % of it; it "
      "spent 0.0 s for 0.0 s of timed samples: its fixture, SetUp or TearDown cost more than "
      "its calls; lengthen its samples: --sample-time=0.01 or more\n"
      "  ! G.Unsteady: its samples spread by 5.9 % (median absolute deviation over the "
      "median); the entry it was compared with ran 20 % slower in its rounds than at its "
      "best: the host was slow throughout its samples, so its own time reads high (its "
      "ratio, from the same rounds, holds); quiet the machine and run it again, or lengthen "
      "it (--min-time)\n"
      "  ! G.Ratio: its ratio of best samples (1.06) and its ratio of medians (1.00) differ "
      "by more than their noise allows: a best sample, its own or its baseline's, lies far "
      "from the rest; read the ratio of medians\n");
}

// An entry whose median per call is an empty body's cost, within the entry's
// own spread and half that cost again, is flagged once; 10,000,000 calls a
// sample, an empty call of 0.3 ns.
TEST(EntryFigures, FlagsWhatCostsNoMoreThanAnEmptyCall) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> samples;  // us
    double emptyCallNs;
    bool reported;
    bool flagged;
  };
  // NaN in callOverheadNs stands for an empty call that was not measured; with nothing to compare
  // against, the entry must not be flagged.
  const double unknown = std::numeric_limits<double>::quiet_NaN();
  // 3000 us over 10,000,000 calls is 0.3 ns a call. Half as much again as the empty call is 0.45
  // ns, so 4400 us (0.44 ns) is flagged and 4600 us (0.46 ns) is not. With samples 4500, 4600,
  // 4700 the median is again 0.46 ns, but the MAD is 0.01 ns, and three of those reach back below
  // 0.45, so it is flagged.
  const Case cases[] = {
      {"the empty call's own cost", {3000, 3000, 3000}, 0.3, false, true},
      {"just under half as much again", {4400, 4400, 4400}, 0.3, false, true},
      {"just over half as much again", {4600, 4600, 4600}, 0.3, false, false},
      {"just over, within three spreads", {4500, 4600, 4700}, 0.3, false, true},
      {"real work", {50000, 50000, 50000}, 0.3, false, false},
      {"the empty call not measured", {3000, 3000, 3000}, unknown, false, false},
      {"times the body reported", {3000, 3000, 3000}, 0.3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto info = Ran("A", 3, 10000000, c.samples);
    zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
      result.callsPerSample = 10000000;
      // Times the body reported did not come from timing the call, so even a figure equal to the
      // empty call's must raise nothing.
      result.timeReported = c.reported;
    });
    zorvik::model::RunResults results;
    // The empty call's cost belongs to the run, not to an entry, so this check needs the overload
    // of FiguresOf that takes the whole RunResults.
    results.callOverheadNs = c.emptyCallNs;
    results.entries = {zorvik_test::EntryOf(info, zorvik::model::EntryKind::Benchmark),
                       zorvik_test::EntryOf(Ran("B", 3, 1, {1000, 1000, 1000}),
                                            zorvik::model::EntryKind::Benchmark)};
    const std::vector<EntryFigures> figures = FiguresOf(results);
    const std::vector<WarningKind> kinds = KindsOf(figures[0]);
    // Counts this one kind rather than comparing the list: it must come exactly once or not at
    // all, whatever else is raised.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), WarningKind::NoMoreThanEmpty),
              c.flagged ? 1 : 0);
    // 1 us a call is far from it.
    EXPECT_TRUE(KindsOf(figures[1]).empty());
  }
  // The text quotes neither of the two numbers, so they can be any plausible pair.
  const zorvik::model::Warning warning{WarningKind::NoMoreThanEmpty, 0.31, 0.3};
  EXPECT_EQ(zorvik::report::WarningText(warning),
            "costs no more than an empty call: did the compiler remove the work? see "
            "DoNotOptimize");
}

// A lone call on a scrubbed predictor, less one clock step, against the best
// sample per call: more than twice it warns, and only where the lone call
// lasts a microsecond and 50 steps. 1000 calls a sample, so 3000 us is 3 us a
// call; the other two samples, slower, do not count.
TEST(EntryFigures, FlagsABodyFarSlowerAloneThanOnRepeats) {
  struct Case {
    const char* what;
    std::uint64_t sample;  // us, of 1000 calls
    std::optional<double> loneNs;
    double stepNs;
    bool reported;
    bool flagged;
  };
  // Microseconds for 1000 calls equal nanoseconds for one, so a sample of 3000 means 3000 ns a
  // call and a limit of 6000 ns. A lone call of 6020 ns less the 20 ns step is exactly 6000 and
  // does not warn; 6040 leaves 6020 and does. In steps, 5000 ns is 50 steps of 100 ns and counts,
  // while 4900 ns is 49 and does not.
  const Case cases[] = {
      {"the fixed-input sort", 3000, 27300.0, 20.0, false, true},
      {"alone as on repeats", 3000, 3100.0, 20.0, false, false},
      {"twice, less the step", 3000, 6020.0, 20.0, false, false},
      {"over twice, less the step", 3000, 6040.0, 20.0, false, true},
      {"a lone call under a microsecond", 100, 990.0, 1.0, false, false},
      {"a lone call of 50 steps", 1, 5000.0, 100.0, false, true},
      {"a lone call under 50 steps", 1, 4900.0, 100.0, false, false},
      {"no lone call timed", 3000, std::nullopt, 20.0, false, false},
      {"times the body reported", 3000, 27300.0, 20.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The best sample stands in the middle, as in 9000, 3000, 6000, so taking the first, the last
    // or the median one instead would give other results.
    auto info = Ran("A", 3, 1000, {3 * c.sample, c.sample, 2 * c.sample});
    zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
      result.callsPerSample = 1000;
      result.loneCallNanoseconds = c.loneNs;
      result.timeReported = c.reported;
    });
    const EntryFigures figures =
        FiguresOf(zorvik_test::EntryOf(info, zorvik::model::EntryKind::Benchmark), c.stepNs);
    // Samples this far apart can bring warnings about their spread as well, so the one under test
    // is looked up by kind instead of being expected alone.
    const auto found = std::find_if(
        figures.warnings.begin(), figures.warnings.end(),
        [](const auto& warning) { return warning.kind == WarningKind::LearntWithinSample; });
    // Has to be an ASSERT: if the warning were missing where it is expected, the lines below would
    // dereference end().
    ASSERT_EQ(found != figures.warnings.end(), c.flagged);
    if (c.flagged) {
      // The warning carries the lone call already less one clock step, and beside it the best time
      // per call in nanoseconds, which is numerically the sample in microseconds.
      EXPECT_DOUBLE_EQ(found->value, *c.loneNs - c.stepNs);
      EXPECT_DOUBLE_EQ(found->other, static_cast<double>(c.sample));
    }
  }
  // The text prints the ratio of its two numbers: 27300 / 2910 is 9.38.
  const zorvik::model::Warning warning{WarningKind::LearntWithinSample, 27300.0, 2910.0};
  EXPECT_EQ(zorvik::report::WarningText(warning),
            "one call on its own, after the branch predictor was scrubbed, took 27.3 us, 9.38 "
            "times its best per call (2.91 us): it repeats one input call after call and the "
            "processor learnt it, so its figure is that of work seen before; give each call an "
            "input of its own, prepared in SetUp for CallsPerSample() calls (SampleSeed() varies "
            "the input per sample, not per call)");
}

// The resolution warning holds a best sample to the clock's own step: 1000
// steps of a 20 ns clock are 20 us, of a microsecond clock 1 ms.
TEST(EntryFigures, TheResolutionBoundFollowsTheClocksStep) {
  struct Case {
    double stepNs;
    std::uint64_t best;  // us
    const char* text;    // empty: no warning
  };
  // Each step is tried close to its bound: with 20 ns, 21 us passes and 19 us warns, as 20 ns / 19
  // us is 0.1 %. A best of 0 cannot be divided into, so it has a wording of its own without the
  // percentage.
  const Case cases[] = {
      {20.0, 21, ""},
      {20.0, 19,
       "its best sample lasts 19 us, so the clock's 20 ns step is 0.1 % of it; raise its calls "
       "per sample, or declare them zorvik::kAutoOps"},
      {1000.0, 999,
       "its best sample lasts 999 us, so the clock's 1 us step is 0.1 % of it; raise its calls "
       "per sample, or declare them zorvik::kAutoOps"},
      {20.0, 0,
       "its best sample reads 0 us, below the clock's 20 ns step; raise its calls per sample, or "
       "declare them zorvik::kAutoOps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EntryFigures figures = FiguresOf(
        zorvik_test::EntryOf(Ran("A", 1, 1, {c.best}), zorvik::model::EntryKind::Benchmark),
        c.stepNs);
    // The empty text marks the case without a warning and must be told apart first, since there
    // would be no figures.warnings[0] to read.
    if (*c.text == '\0') {
      EXPECT_TRUE(figures.warnings.empty());
    } else {
      ASSERT_EQ(figures.warnings.size(), 1U);
      EXPECT_EQ(zorvik::report::WarningText(figures.warnings[0]), c.text);
    }
  }
}

// 20 samples that fall steadily by 5 % of the first, and 20 that do not move
// (a small saw-tooth noise around 1000).
std::vector<std::uint64_t> Falling() {
  // Runs from 2000 down to 1050 in steps of 50. The last value stays above 1000 us, so the
  // resolution warning does not join the trend's.
  std::vector<std::uint64_t> samples;
  for (std::uint64_t i = 0; i < 20; ++i) {
    samples.push_back(2000 - 50 * i);
  }
  return samples;
}

std::vector<std::uint64_t> Flat() {
  std::vector<std::uint64_t> samples;
  for (std::uint64_t i = 0; i < 20; ++i) {
    // The remainder runs 0, 2, 4, 1, 3 and starts over, so each block of five samples holds the
    // same values, 1000 to 1004. The first and the last quarter of the 20 thus have the same
    // median, 1002, and the noise is the same on every run.
    samples.push_back(1000 + (i * 7) % 5);
  }
  return samples;
}

// A steady trend is the body's when an entry of the same rounds stayed put,
// the host's when all of them moved; staged, the body's, with how to tell.
TEST(EntryFigures, ASteadyTrendIsToldApartFromTheHost) {
  // The three cases share the falling entry and differ in its partner and in whether the run had
  // rounds. The warning's opening is therefore the same for them, and the table holds its ending
  // alone.
  struct Case {
    const char* what;
    bool rounds;
    std::vector<std::uint64_t> partner;
    std::vector<WarningKind> kinds;
    const char* ending;
  };
  const Case cases[] = {
      {"in rounds beside a steady partner",
       true,
       Flat(),
       {WarningKind::LearnsItsInputs},
       ", while the entries of its rounds did not: what it repeats got faster (caches and "
       "branch predictors learning its data or its inputs, memory it allocated settling); a "
       "body with inputs can vary them per sample (SampleIndex(), SampleSeed() in SetUp), one "
       "without can warm up longer (--warmup)"},
      {"in rounds beside a partner that fell too",
       true,
       Falling(),
       {WarningKind::HostSpedUp},
       ", and so did every entry of its rounds: the host sped up while they ran; warm it up "
       "(--warmup), or run it again"},
      {"staged",
       false,
       Flat(),
       {WarningKind::LearnsItsInputs},
       ": either what it repeats got faster (caches and branch predictors learning its data or "
       "its inputs, memory it allocated settling) or the host sped up (its clock rising from "
       "idle); --interleave tells the two apart; a body with inputs can vary them per sample "
       "(SampleIndex(), SampleSeed() in SetUp), one without can warm up longer (--warmup)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorvik::model::RunResults results;
    results.entries = {
        zorvik_test::EntryOf(Ran("Learns", 20, 1, Falling()), zorvik::model::EntryKind::Benchmark),
        zorvik_test::EntryOf(Ran("Partner", 20, 1, c.partner), zorvik::model::EntryKind::Baseline)};
    // A roundSeed marks the run as interleaved. Without it the entries count as staged, and a
    // steady partner proves nothing about the host during this entry's own samples.
    if (c.rounds) {
      results.roundSeed = 1;
    }
    const std::vector<EntryFigures> figures = FiguresOf(results);
    // The spread's, the median's and the halves' warnings would blame the
    // host for the same fall: the trend's warning replaces them.
    EXPECT_EQ(KindsOf(figures[0]), c.kinds);
    // Stops the test before warnings[0] is read from an empty list.
    ASSERT_EQ(figures[0].warnings.size(), 1U);
    // With 20 samples a quarter is five: 2000 to 1800 has the median 1900, 1250 to 1050 has 1150,
    // and 1900 / 1150 is 1.65, hence 65 %. Each sample is lower than the one before, so the rank
    // correlation is exactly -1.
    EXPECT_EQ(zorvik::report::WarningText(figures[0].warnings[0]),
              std::string("its samples got steadily faster as it ran, the first quarter's median "
                          "65 % above the last quarter's (rank correlation with the sample's "
                          "index -1.00)") +
                  c.ending);
  }
  // Noise without a direction, and too few samples, say nothing of a trend.
  const std::vector<std::uint64_t> shortFall = {2000, 1900, 1800, 1700, 1600,
                                                1500, 1400, 1300, 1200};
  // The short series falls without a break just as Falling() does, so nothing but its nine samples
  // can keep the trend's warning away.
  for (const auto& samples : {Flat(), shortFall}) {
    zorvik::model::RunResults results;
    results.entries = {zorvik_test::EntryOf(Ran("Quiet", samples.size(), 1, samples),
                                            zorvik::model::EntryKind::Benchmark)};
    // KindsOf returns the kinds by value, so the loop does not depend on the temporary figures
    // they were read from. Other kinds may appear here; only the trend's is refused.
    for (const WarningKind kind : KindsOf(FiguresOf(results)[0])) {
      EXPECT_NE(kind, WarningKind::LearnsItsInputs);
    }
  }
}

// The remedy fits how the entry was declared: zorvik chose a kAutoOps entry's
// calls from --sample-time, so that is what its warnings name.
TEST(EntryFigures, RemediesFollowTheDeclaration) {
  struct Case {
    std::uint64_t ops;
    std::vector<std::uint64_t> samples;
    std::uint64_t wall;
    const char* remedy;
  };
  // The fixed count is scaled by the missing time: 30 ms of wall time a sample over 5 ms timed is
  // 6, and 6 times 10 calls gives 60. An automatic entry is told the 30 ms themselves, as 0.03 s.
  // In the two cases of 500 us samples the goal is the 1000 us bound, hence 0.0010.
  const Case cases[] = {
      {10, {500, 500}, 0, "; raise its calls per sample, or declare them zorvik::kAutoOps"},
      {zorvik::kAutoOps, {500, 500}, 0, "; lengthen its samples: --sample-time=0.0010 or more"},
      // 60 ms of wall time over 2 samples: 30 ms a sample.
      {10, {5000, 5000}, 60000, "; raise its calls per sample to 60 or more"},
      {zorvik::kAutoOps, {5000, 5000}, 60000, "; lengthen its samples: --sample-time=0.03 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remedy);
    // plannedSamples is 0 because wall time is judged for automatic entries alone; with a fixed
    // number of samples the 60000 us cases would not warn.
    const auto info = Ran("A", 0, c.ops, c.samples, c.wall);
    zorvik_test::EditResult(*info, [&c](zorvik::model::EntryResult& result) {
      // A kAutoOps entry declares no count of its own, so it gets one as if chosen during the run.
      // The 7 must not turn up in the advice, which names --sample-time.
      result.callsPerSample = c.ops == zorvik::kAutoOps ? 7 : c.ops;
    });
    const EntryFigures figures =
        FiguresOf(zorvik_test::EntryOf(info, zorvik::model::EntryKind::Benchmark));
    ASSERT_EQ(figures.warnings.size(), 1U);
    const std::string text = zorvik::report::WarningText(figures.warnings[0]);
    // Compares just the end of the text, where the remedy stands, and prints the whole text on
    // failure. Were the text shorter than the remedy, the subtraction would wrap round and substr
    // would throw.
    EXPECT_EQ(text.substr(text.size() - std::string(c.remedy).size()), c.remedy) << text;
  }
}

TEST(EntryFigures, StatisticsArePerCallInNanoseconds) {
  // 2000 us over 1000 calls is 2000 ns a call. The samples are out of order on purpose of the
  // median: sorted, the middle two are 3000 and 4000, which gives 3500. The mean is 14000 / 4,
  // also 3500.
  const EntryFigures figures = FiguresOf(zorvik_test::EntryOf(
      Ran("A", 4, 1000, {2000, 4000, 3000, 5000}), zorvik::model::EntryKind::Baseline));
  EXPECT_EQ(figures.perCall.count, 4U);
  EXPECT_EQ(figures.perCall.min, 2000.0);
  EXPECT_EQ(figures.perCall.median, 3500.0);
  EXPECT_EQ(figures.perCall.mean, 3500.0);
}

// Five processes or more already give the figure over processes its
// interval: the advice to run five is for fewer.
TEST(WarningText, TheProcessSpreadsAdviceFitsTheProcessesThatRan) {
  // 4 and 5 are the two sides of the border; 2 and 8 show that the advice stays the same further
  // away from it.
  const std::pair<std::size_t, const char*> cases[] = {
      {2,
       "judge it by the figure over processes, and give --compare runs of 5 or more "
       "processes"},
      {4,
       "judge it by the figure over processes, and give --compare runs of 5 or more "
       "processes"},
      {5, "judge it by the figure over processes, whose [low, high] holds that spread"},
      {8, "judge it by the figure over processes, whose [low, high] holds that spread"},
  };
  for (const auto& [processes, remedy] : cases) {
    SCOPED_TRACE(processes);
    zorvik::model::Warning warning{WarningKind::ProcessSpread, 1.08, 0.01};
    warning.processes = processes;
    const std::string text = zorvik::report::WarningText(warning);
    // Takes what follows the last "; ", so the remedy itself must not contain one.
    EXPECT_EQ(text.substr(text.rfind("; ") + 2), remedy);
  }
}

TEST(EntryFigures, DifferentCallsPerSampleAreSaid) {
  const auto info = Ran("A", 1, 10, {2000});
  // Whole samples at 0.5 and calls at 5.0 differ by a factor of ten, as if the baseline made 100
  // calls a sample against the 10 here. The single sample of 2000 us leaves no spread and lies
  // above the resolution bound, so CallsDiffer comes alone.
  zorvik_test::EditResult(*info, [](zorvik::model::EntryResult& result) {
    result.baselineRatio = 0.5;
    result.perCallRatio = 5.0;
  });
  const EntryFigures figures =
      FiguresOf(zorvik_test::EntryOf(info, zorvik::model::EntryKind::Benchmark));
  ASSERT_EQ(KindsOf(figures), std::vector<WarningKind>{WarningKind::CallsDiffer});
  EXPECT_EQ(zorvik::report::WarningText(figures.warnings[0]),
            "its BASELINE line divides whole samples (0.500) of different calls per sample; per "
            "call the ratio is 5.00");
}

// A baseline, a benchmark with two warnings and one that failed.
zorvik::model::RunResults SummaryFixture() {
  // 10240 us over 1000 calls is 10240 ns a call. The median is 10250 and the deviations are 10, 0
  // and 50, so the MAD is 10, shown as 0.1 %.
  const auto base = Ran("Base", 3, 1000, {10240, 10300, 10250});
  // Ten calls a sample give 200, 300, 200 and 250 us a call: best 200, median 225, MAD 25, and 25
  // / 225 is the 11.1 % of the noise warning.
  const auto slow = Ran("SlowerOne", 0, 10, {2000, 3000, 2000, 2500});
  // The two ratios differ by 100, the 1000 calls of the baseline over the 10 here, which raises
  // CallsDiffer. The ratioSpread of 0.15 is wide enough that 24.39 against 21.9 does not also
  // raise RatiosDisagree; a much smaller one would add a third warning to the expected texts.
  zorvik_test::EditResult(*slow, [](zorvik::model::EntryResult& result) {
    result.perCallRatio = 24.39;
    result.baselineRatio = 0.2439;
    result.medianRatio = 21.9;
    result.medianRatioInterval = std::make_pair(21.5, 23.06);
    result.ratioSpread = 0.15;
  });
  // A failed entry has no samples, so its row must show "-" and "failed" and leave the remaining
  // cells out. It never runs here, so it can do without a factory.
  const auto failed = std::make_shared<BenchmarkInfo>("G", "Broken", 1, 1, nullptr);
  zorvik_test::EditResult(*failed, [](zorvik::model::EntryResult& result) {
    result.state = zorvik::EntryState::Failed;
  });
  zorvik::model::RunResults results;
  results.entries = {zorvik_test::EntryOf(base, zorvik::model::EntryKind::Baseline),
                     zorvik_test::EntryOf(slow, zorvik::model::EntryKind::Benchmark),
                     zorvik_test::EntryOf(failed, zorvik::model::EntryKind::Benchmark)};
  results.callOverheadNs = 1.5604;
  return results;
}

TEST(Summary, AlignsItsColumnsAndListsTheWarnings) {
  const zorvik::model::RunResults results = SummaryFixture();
  // Builds the table afresh for a unit, so both expectations below start from the same results and
  // differ in the unit alone.
  const auto summary = [&results](zorvik::TimeUnit unit) {
    std::ostringstream text;
    const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
    zorvik::report::WriteSummary(out, results, zorvik::model::Analyze(results), unit);
    return text.str();
  };
  const std::string warnings =
      "Warnings:\n"
      "  ! G.SlowerOne: its samples spread by 11.1 % (median absolute deviation over the "
      "median); quiet the machine, or raise its samples\n"
      "  ! G.SlowerOne: its BASELINE line divides whole samples (0.244) of different calls "
      "per sample; per call the ratio is 24.4\n";
  // Explains the brackets of the median ratio. It is expected here because G.SlowerOne has an
  // interval; the table of the waiting entry further down has none, and no such line.
  const std::string interval =
      "  [low, high]: where the rounds' median ratio lies, 95 % sure, from this run's noise "
      "alone; between runs it moves more\n";
  // A line apart from the report above it.
  EXPECT_EQ(summary(zorvik::TimeUnit::Automatic),
            "\nSummary, per call (one call of an empty body costs 1.56 ns through zorvik here):\n"
            "  entry          samples     best   median  +/-MAD  best ratio       median ratio\n"
            "  G.Base               3  10.2 us  10.2 us   0.1 %\n"
            "  G.SlowerOne !        4   200 us   225 us  11.1 %        24.4  21.9 [21.5, 23.1]\n"
            "  G.Broken             -   failed\n" +
                interval + warnings);
  // A fixed unit changes the times and the width of their columns, while ratios, spreads and
  // warnings stay as they were. The median of 10250 ns is a tie at three digits: it prints as 10.2
  // us above and as 0.0103 ms here.
  EXPECT_EQ(
      summary(zorvik::TimeUnit::Milliseconds),
      "\nSummary, per call (one call of an empty body costs 1.56 ns through zorvik here):\n"
      "  entry          samples       best     median  +/-MAD  best ratio       median ratio\n"
      "  G.Base               3  0.0102 ms  0.0103 ms   0.1 %\n"
      "  G.SlowerOne !        4   0.200 ms   0.225 ms  11.1 %        24.4  21.9 [21.5, 23.1]\n"
      "  G.Broken             -     failed\n" +
          interval + warnings);
}

// An entry's own unit (Google Benchmark's Unit()) goes before the run's, in
// the summary's times and in the files' time_unit; the other entries keep
// the run's.
TEST(Summary, AnEntrysOwnUnitGoesBeforeTheRuns) {
  using zorvik::TimeUnit;
  using zorvik::report::TimeText;
  using zorvik::report::UnitName;
  // Not const, unlike in the other summary tests, because the record of the first entry is given a
  // unit of its own.
  zorvik::model::RunResults results = SummaryFixture();
  (void)zorvik::detail::WithTimeUnit(results.entries[0].record, TimeUnit::Milliseconds);
  // Analyzed once for both units: the unit matters when the figures are written, not when they are
  // worked out.
  const zorvik::model::Analysis analysis = zorvik::model::Analyze(results);
  // Per call, G.Base's best is 10240 ns and G.SlowerOne's 200000 ns.
  for (const TimeUnit run : {TimeUnit::Automatic, TimeUnit::Seconds}) {
    SCOPED_TRACE(UnitName(run));
    std::ostringstream summary;
    zorvik::report::WriteSummary(zorvik::report::ReportStream(summary, zorvik::ColorMode::Never),
                                 results, analysis, run);
    const std::string table = summary.str();
    // Cuts out the row that starts with the name. The newline and two spaces keep the warning
    // lines from matching, as those have "! " before the name. A missing row gives an empty
    // string, so the expectation fails with the table printed rather than substr throwing.
    const auto row = [&table](const char* name) {
      const std::size_t at = table.find(std::string("\n  ") + name);
      return at == std::string::npos ? std::string()
                                     : table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(row("G.Base").find(TimeText(10240, TimeUnit::Milliseconds)), std::string::npos)
        << table;
    EXPECT_NE(row("G.SlowerOne").find(TimeText(200000, run)), std::string::npos) << table;

    std::ostringstream json;
    zorvik::report::WriteJson(json, results, analysis, {run, {}});
    const std::string text = json.str();
    // The unit of each entry's first run, which follows its name.
    const auto unitAfter = [&text](const char* name) {
      // Looks for the name first and then for the next time_unit after it. The 14 further down is
      // the length of the searched text, so the cut begins right at the unit. Names are passed
      // with their quotes, so a longer name that merely begins alike does not match.
      const std::size_t at = text.find("\"time_unit\": \"", text.find(name));
      return at == std::string::npos ? std::string()
                                     : text.substr(at + 14, text.find('"', at + 14) - at - 14);
    };
    EXPECT_EQ(unitAfter("\"G.Base\""), "ms");
    EXPECT_EQ(unitAfter("\"G.SlowerOne\""), UnitName(run));

    std::ostringstream csv;
    zorvik::report::WriteCsv(csv, analysis.figures, run);
    const std::string rows = csv.str();
    // The newline before the name ties the match to the start of a row, and the comma in the
    // callers' names ends the first field, so "G.Base_median," finds that one row.
    const auto line = [&rows](const char* name) {
      const std::size_t at = rows.find(std::string("\n") + name);
      return at == std::string::npos ? std::string()
                                     : rows.substr(at + 1, rows.find('\n', at + 1) - at - 1);
    };
    // The commas on both sides make this the whole field, not a part of another one.
    EXPECT_NE(line("G.Base_median,").find(",ms,"), std::string::npos) << rows;
    EXPECT_NE(line("G.SlowerOne_median,").find(std::string(",") + UnitName(run) + ","),
              std::string::npos)
        << rows;
  }
}

TEST(Summary, AsMarkdownTable) {
  // The same fixture as for the plain table, so the two forms can be held against each other: same
  // rows, same "!" and same warnings, but no line that explains the interval.
  const zorvik::model::RunResults results = SummaryFixture();
  std::ostringstream text;
  zorvik::report::WriteMarkdownSummary(text, results, zorvik::model::Analyze(results),
                                       zorvik::TimeUnit::Nanoseconds);
  // Rows without ratios keep their empty cells, because each row needs the seven columns of the
  // header. The opening bracket of the interval is escaped so that Markdown cannot take it for the
  // start of a link.
  EXPECT_EQ(text.str(),
            "**Summary, per call (one call of an empty body costs 1.56 ns through zorvik "
            "here):**\n"
            "\n"
            "| entry | samples | best | median | +/-MAD | best ratio | median ratio |\n"
            "|:---|---:|---:|---:|---:|---:|---:|\n"
            "| G.Base | 3 | 10240 ns | 10250 ns | 0.1 % |  |  |\n"
            "| G.SlowerOne ! | 4 | 200000 ns | 225000 ns | 11.1 % | 24.4 | 21.9 \\[21.5, 23.1] |\n"
            "| G.Broken | - | failed |  |  |  |  |\n"
            "\n"
            "Warnings:\n"
            "\n"
            "- G.SlowerOne: its samples spread by 11.1 % (median absolute deviation over the "
            "median); quiet the machine, or raise its samples\n"
            "- G.SlowerOne: its BASELINE line divides whole samples (0.244) of different calls "
            "per sample; per call the ratio is 24.4\n");
}

// A record that ran on `threads` threads, with each sample's wall and CPU
// nanoseconds.
std::shared_ptr<BenchmarkInfo> RanWithCpu(const char* name, int threads,
                                          const std::vector<std::uint64_t>& wall,
                                          const std::vector<std::uint64_t>& cpu) {
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  // With 0 threads the record is built without a thread count, and its name stays plain. With a
  // count the name gains a suffix, as in "G.Told/threads:2".
  auto info = threads == 0 ? std::make_shared<BenchmarkInfo>("G", name, 0, 10, factory)
                           : std::make_shared<BenchmarkInfo>("G", name, 0, 10, factory, threads);
  zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
    result.state = zorvik::EntryState::Ran;
    // Both lists are in nanoseconds as given, unlike the microseconds that Ran() takes. With 10
    // calls a sample, 100000 is 10 us a call.
    result.sampleNanoseconds = wall;
    result.sampleCpuNanoseconds = cpu;
    result.samples = wall.size();
    // Wall time equals the timed time, so the untimed cost of an automatic entry is not raised
    // beside the warning under test.
    result.wallNanoseconds = std::accumulate(wall.begin(), wall.end(), std::uint64_t{0});
  });
  return info;
}

// CPU time per thread against wall time, on each side of 10 %, and of the
// floor that reading the CPU time itself can add to a sample. A CPU time that
// holds paused spans may exceed the wall time, not fall short of it.
TEST(EntryFigures, WarnOfWaitingWhenCpuAndWallTimeDiffer) {
  struct Case {
    const char* name;
    int threads;
    std::vector<std::uint64_t> wall;
    // The CPU time of the threads together, not of one: four busy threads over 100000 ns of wall
    // time have 400000 here.
    std::vector<std::uint64_t> cpu;
    bool warned;
    // The warning's text, for some: in the summary's own figures, each named.
    const char* text = "";
    // Set where the CPU time also covers spans that the wall time leaves out; an excess of CPU
    // time then says nothing about helper threads.
    bool cpuHoldsPauses = false;
  };
  // 90100 falls 9.9 % short of the wall time and passes, 89900 falls 10.1 % short and warns.
  // FourWaiting has 100000 / 4 = 25000 ns a thread, a quarter of the wall time. ShortSamples is
  // far beyond 10 %, yet its 1900 ns of difference stay within the floor. The two paused cases
  // show that the flag excuses too much CPU time but not too little.
  const Case cases[] = {
      {"Equal", 0, {100000, 100000}, {100000, 100000}, false},
      {"Sleeps", 0, {100000, 100000}, {5000, 5000}, true},
      {"JustWithin", 0, {100000, 100000}, {90100, 90100}, false},
      {"JustBeyond", 0, {100000, 100000}, {89900, 89900}, true},
      {"Helpers",
       0,
       {100000, 100000},
       {120000, 120000},
       true,
       "its median CPU time per call is 12.0 us (the cpu column), against 10.0 us of wall time "
       "(the median column): other threads of the process worked during its samples"},
      {"FourBusy", 4, {100000, 100000}, {400000, 400000}, false},
      {"FourWaiting",
       4,
       {100000, 100000},
       {100000, 100000},
       true,
       "its median CPU time per call, its 4 threads' together, is 10.0 us (the cpu column), "
       "2.50 us a thread, against 10.0 us of wall time (the median column): it waits, and its "
       "wall time measures the waiting, not work"},
      {"ShortSamples", 0, {1000, 1000}, {2900, 2900}, false},
      {"PausedWork", 0, {100000, 100000}, {900000, 900000}, false, "", true},
      {"PausedSleeps",
       0,
       {100000, 100000},
       {5000, 5000},
       true,
       "its median CPU time per call is 500 ns (the cpu column), against 10.0 us of wall time "
       "(the median column): it waits, and its wall time measures the waiting, not work",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto info = RanWithCpu(c.name, c.threads, c.wall, c.cpu);
    zorvik_test::EditResult(*info, [&](zorvik::model::EntryResult& result) {
      result.cpuHoldsPauses = c.cpuHoldsPauses;
    });
    const EntryFigures figures =
        FiguresOf(zorvik_test::EntryOf(info, zorvik::model::EntryKind::Benchmark));
    const std::vector<WarningKind> kinds = KindsOf(figures);
    // Samples of 100 us lie under the 1000 us resolution bound, so other warnings come too, and
    // just this kind is counted.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), WarningKind::Waiting), c.warned ? 1 : 0);
    if (*c.text != '\0') {
      const auto waiting =
          std::find_if(figures.warnings.begin(), figures.warnings.end(),
                       [](const auto& w) { return w.kind == WarningKind::Waiting; });
      // The iterator is dereferenced next, so a missing warning has to end the test here.
      ASSERT_NE(waiting, figures.warnings.end());
      EXPECT_EQ(zorvik::report::WarningText(*waiting), c.text);
    }
  }
}

// The CPU column appears only when an entry waits, filled for such entries
// alone; entries whose body reported its times are named under the table.
TEST(Summary, ShowsTheCpuTimeOfAWaitingEntryAndWhoseTimesAreReported) {
  // At 10 calls a sample these are 100 us, 1 ms and 200 us a call, and G.Sleeps has 200000 / 10 ns
  // = 20 us of CPU time. The samples last 1 ms or more, which keeps the resolution warning out of
  // the expected text.
  const auto busy = RanWithCpu("Busy", 0, {1000000, 1000000}, {1000000, 1000000});
  const auto sleeps = RanWithCpu("Sleeps", 0, {10000000, 10000000}, {200000, 200000});
  const auto told = RanWithCpu("Told", 2, {2000000, 2000000}, {1000, 1000});
  // By its numbers this entry waits far more than G.Sleeps, 1000 ns of CPU time against 2 ms.
  // Since the body reported the times, it must get neither the warning nor a cell in the cpu
  // column.
  zorvik_test::EditResult(*told,
                          [](zorvik::model::EntryResult& result) { result.timeReported = true; });
  zorvik::model::RunResults results;
  results.entries = {zorvik_test::EntryOf(busy, zorvik::model::EntryKind::Baseline),
                     zorvik_test::EntryOf(sleeps, zorvik::model::EntryKind::Benchmark),
                     zorvik_test::EntryOf(told, zorvik::model::EntryKind::Benchmark)};
  std::ostringstream text;
  {
    const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
    zorvik::report::WriteSummary(out, results, zorvik::model::Analyze(results));
  }
  // The empty call was not measured in these results, so the heading ends after "per call" without
  // its cost. G.Busy and G.Told leave the cpu cell blank, and the columns after it must still line
  // up.
  EXPECT_EQ(
      text.str(),
      "\nSummary, per call:\n"
      "  entry               samples     best   median      cpu  +/-MAD  best ratio  median ratio\n"
      "  G.Busy                    2   100 us   100 us            0.0 %\n"
      "  G.Sleeps !                2  1.00 ms  1.00 ms  20.0 us   0.0 %\n"
      "  G.Told/threads:2          2   200 us   200 us            0.0 %\n"
      "Times reported by the body (SetCallTime), not read from the clock: "
      "G.Told/threads:2\n"
      "Warnings:\n"
      "  ! G.Sleeps: its median CPU time per call is 20.0 us (the cpu column), against 1.00 ms "
      "of wall time (the median column): it waits, and its wall time measures the waiting, not "
      "work\n");
}

}  // namespace
