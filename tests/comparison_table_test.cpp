// The comparison table printed whole, plain and coloured.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/comparison.h"
#include "model/count_comparison.h"
#include "reporting/comparison_table.h"
#include "reporting/report.h"

namespace {

using zorvik::ColorMode;
using zorvik::model::CompareCounts;
using zorvik::model::CompareRuns;
using zorvik::model::Comparison;
using zorvik::model::GateSettings;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::report::PrintComparison;
using zorvik::report::ReportStream;

// Gives each entry a verdict of its own: Small is slower (medians 12 to 15, +25 %), Large is
// faster (1020 to 820), Few has only 3 samples a side, NewEntry and Gone stand on one side only,
// and Broken has no samples before. The table follows the order of the later run and puts the
// removed entry last, so reordering these lists changes the text the tests expect.
Comparison Example(bool canFail) {
  const MeasuredRun before = {
      {"Parse.Small", {10, 11, 12, 13, 14}},
      {"Parse.Large", {1000, 1010, 1020, 1030, 1040}},
      {"Parse.Few", {5e6, 5e6, 5e6}},
      {"Parse.Gone", {2e9}},
      {"Parse.Broken", {}},
  };
  // Small overlaps its earlier samples in one pair, 13.5 below 14, so U is 1 and the exact
  // two-sided p is 4 / 252 = 0.016. Large does not overlap at all, which gives 2 / 252 = 0.008,
  // the least that 5 against 5 can reach.
  const MeasuredRun after = {
      {"Parse.Small", {13.5, 14.5, 15, 16, 17}},
      {"Parse.Large", {800, 810, 820, 830, 840}},
      {"Parse.Few", {6e6, 6e6, 6e6}},
      {"Parse.NewEntry", {0.5}},
      {"Parse.Broken", {3.0}},
  };
  GateSettings settings;
  // Without a limit failAbovePercent stays unset: a slower entry is still reported as slower, but
  // it cannot fail the comparison.
  if (canFail) {
    settings.failAbovePercent = 10.0;
  }
  return CompareRuns(before, after, settings);
}

std::string Printed(const Comparison& comparison, ColorMode colors) {
  std::ostringstream out;
  {
    // The inner block ends the ReportStream before the buffer is read, so nothing it might write
    // or flush at its end is missing from the text.
    const ReportStream stream(out, colors);
    PrintComparison(stream, comparison, "before.json -> after.json");
  }
  return out.str();
}

TEST(PrintComparison, PrintsEveryEntryAndTheGeometricMean) {
  // The geometric mean takes the three entries with a change, whatever their verdict: 1.25 * 0.804
  // * 1.2 = 1.206, whose cube root is 1.064, hence +6.4 %. Added, removed and untimed entries stay
  // out of it.
  const std::string expected =
      "Comparison, median per call, before.json -> after.json (alpha 0.05, fails above 10 %):\n"
      "  U test on samples of 1 process before and 1 after: a process's own offset cannot be "
      "told from a change; zorvik-compare --run with --processes=5 or more tests the spread "
      "between processes\n"
      "  entry                  before     after    change   p-value  verdict\n"
      "  Parse.Small           12.0 ns   15.0 ns   +25.0 %     0.016  FAILED: slower by more "
      "than 10 %\n"
      "  Parse.Large           1.02 us    820 ns   -19.6 %     0.008  faster\n"
      "  Parse.Few             5.00 ms   6.00 ms   +20.0 %         -  no verdict: 3 and 3 "
      "samples, 5 a side needed\n"
      "  Parse.NewEntry              -  0.500 ns         -         -  added\n"
      "  Parse.Broken                -   3.00 ns         -         -  no time before\n"
      "  Parse.Gone             2.00 s         -         -         -  removed\n"
      "  geometric mean of 3                        +6.4 %\n"
      "[  FAILED  ] 1 entry slower by more than 10 % with p < 0.05 (U test on samples): "
      "Parse.Small\n"
      "[==========] \n";
  EXPECT_EQ(Printed(Example(true), ColorMode::Never), expected);
}

TEST(PrintComparison, SaysWhenNothingFailedAndOnlyThenWhenNothingCanFail) {
  // Despite the variable's name, this table comes from settings without a limit, so nothing in it
  // can fail.
  const std::string canFail = Printed(Example(false), ColorMode::Never);
  // The line break right after the alpha shows that the heading leaves out the "fails above" part.
  EXPECT_NE(canFail.find("(alpha 0.05):\n"), std::string::npos) << canFail;
  EXPECT_NE(canFail.find("  Parse.Small           12.0 ns   15.0 ns   +25.0 %     0.016  slower\n"),
            std::string::npos)
      << canFail;
  // With no limit there is nothing to pass or fail, so neither closing tag may appear.
  EXPECT_EQ(canFail.find("[  FAILED  ]"), std::string::npos) << canFail;
  EXPECT_EQ(canFail.find("[  PASSED  ]"), std::string::npos) << canFail;

  GateSettings loose;
  // The limit lies above the entry's +25 %, so a significant slowdown still passes and the PASSED
  // line is printed.
  loose.failAbovePercent = 30.0;
  const std::string passed =
      Printed(CompareRuns({{"A", {10, 11, 12, 13, 14}}}, {{"A", {13.5, 14.5, 15, 16, 17}}}, loose),
              ColorMode::Never);
  EXPECT_NE(passed.find("\n[  PASSED  ] no entry slower by more than 30 % with p < 0.05 (U test on "
                        "samples)\n"),
            std::string::npos)
      << passed;
}

TEST(PrintComparison, ColoursOnlyTheTagsAndVerdicts) {
  const std::string plain = Printed(Example(true), ColorMode::Never);
  const std::string coloured = Printed(Example(true), ColorMode::Always);
#if defined(_WIN32)
  // Colours are the console's attributes there: a string stream stays plain.
  EXPECT_EQ(coloured, plain);
#else
  // Removing the colour sequences must give back the plain text exactly, which also shows that
  // they do not count towards the column widths.
  EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9;]*m"), ""), plain);
  // The sequence must stand directly before the verdict; the next check also wants one directly
  // after it, so the colour ends with the word.
  EXPECT_TRUE(std::regex_search(coloured, std::regex("\x1b\\[[0-9;]*mFAILED: slower")));
  EXPECT_TRUE(std::regex_search(coloured, std::regex("\x1b\\[[0-9;]*mfaster\x1b")));
#endif
}

// With processes on both sides the heading names the test and its processes,
// and an entry of too few processes says what p it could reach at best.
TEST(PrintComparison, NamesTheTestOfProcessMedians) {
  // The second list names the process of each sample. P.Spread has ten samples from five
  // processes, two equal ones each, so its process medians are 10 to 14.
  const MeasuredRun before = {
      {"P.Spread", {10, 11, 12, 13, 14, 10, 11, 12, 13, 14}, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
      {"P.Few", {10, 11, 12}, {0, 1, 2}},
  };
  const MeasuredRun after = {
      {"P.Spread", {15, 16, 17, 18, 19}, {0, 1, 2, 3, 4}},
      {"P.Few", {20, 21, 22}, {0, 1, 2}},
  };
  GateSettings settings;
  settings.failAbovePercent = 10.0;
  const std::string printed = Printed(CompareRuns(before, after, settings), ColorMode::Never);
  // The p of 0.008 is 2 / 252, from five medians against five; the ten raw samples against five
  // would give 2 / 3003, below 0.001. P.Few rises by 90.9 % but does not fail, since 3 against 3
  // reaches 2 / 20 = 0.100 at best. Its change still enters the mean: the root of 1.417 * 1.909 is
  // 1.645.
  const std::string expected =
      "Comparison, median per call, before.json -> after.json (alpha 0.05, fails above 10 %):\n"
      "  U test on per-process medians of 5 processes before and 5 after\n"
      "  entry                  before     after    change   p-value  verdict\n"
      "  P.Spread              12.0 ns   17.0 ns   +41.7 %     0.008  FAILED: slower by more "
      "than 10 %\n"
      "  P.Few                 11.0 ns   21.0 ns   +90.9 %         -  no verdict: 3 and 3 "
      "processes cannot reach p < 0.05 (at best 0.100)\n"
      "  geometric mean of 2                       +64.5 %\n"
      "[  FAILED  ] 1 entry slower by more than 10 % with p < 0.05 (U test on per-process "
      "medians): P.Spread\n"
      "[==========] \n";
  EXPECT_EQ(printed, expected);
}

// Counts: the figures to a thousandth of an instruction, the change to a
// thousandth of a per cent, and words for more or fewer instructions.
TEST(PrintComparison, PrintsCountsAndTheirChangesAsInstructions) {
  // Every sample gets the same time of 1 ns, so any change in the table can only come from the
  // counts.
  const auto counted = [](const std::string& name, const std::vector<double>& counts) {
    MeasuredEntry entry;
    entry.name = name;
    entry.nanoseconds.assign(counts.size(), 1.0);
    entry.instructions = counts;
    return entry;
  };
  const MeasuredRun before = {
      counted("C.Same", {120, 120, 120}), counted("C.More", {200, 200, 200}),
      counted("C.Less", {300, 300, 300}), counted("C.Moves", {100, 100, 100})};
  // Only C.Moves has samples that differ, and only on this side. Its medians are equal, yet it
  // needs the U test, and its spread is (101.5 - 99) / 100 = 2.5 %.
  const MeasuredRun after = {counted("C.Same", {120, 120, 120}), counted("C.More", {201, 201, 201}),
                             counted("C.Less", {299, 299, 299}),
                             counted("C.Moves", {99, 100, 101.5})};
  GateSettings settings;
  settings.counts = true;
  settings.failAbovePercent = 0.1;
  // C.More fails with three samples a side because its counts repeat and +0.5 % is above the
  // limit. The mean covers all four entries: the fourth root of 1.005 * 0.99667 is 1.00041, hence
  // +0.041 %.
  const std::string expected =
      "Comparison, instructions per call, before.json -> after.json (alpha 0.05, fails above 0.1 "
      "%):\n"
      "  counts that repeat on both sides are judged by their change alone; where samples "
      "differ, by the U test on samples\n"
      "  entry                  before     after    change   p-value  verdict\n"
      "  C.Same                120.000   120.000  +0.000 %         -  unchanged\n"
      "  C.More                200.000   201.000  +0.500 %         -  FAILED: more instructions by "
      "more than 0.1 %\n"
      "  C.Less                300.000   299.000  -0.333 %         -  fewer instructions\n"
      "  C.Moves               100.000   100.000  +0.000 %         -  samples differ, no verdict: "
      "3 "
      "and 3 samples, 5 a side needed (samples spread 0.000 % before, 2.500 % after)\n"
      "  geometric mean of 4                      +0.041 %\n"
      "[  FAILED  ] 1 entry with more instructions per call by more than 0.1 %: C.More\n"
      "[==========] \n";
  EXPECT_EQ(Printed(CompareCounts(before, after, settings), ColorMode::Never), expected);

  // Counts that repeat are judged without a p-value, and so pass.
  settings.failAbovePercent = 1.0;
  // One sample a side is enough here, since a count that does not vary needs no test.
  const std::string passed =
      Printed(CompareCounts({counted("C.More", {200})}, {counted("C.More", {201})}, settings),
              ColorMode::Never);
  EXPECT_NE(passed.find("  C.More                200.000   201.000  +0.500 %         -  more "
                        "instructions\n"),
            std::string::npos)
      << passed;
  EXPECT_NE(
      passed.find("\n[  PASSED  ] no entry with more instructions per call by more than 1 %\n"),
      std::string::npos)
      << passed;
}

}  // namespace
