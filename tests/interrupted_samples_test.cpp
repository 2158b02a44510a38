// Interrupted samples: which samples count as interrupted, the result without
// them, the figures with and without them, and what the summary says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entry_of.h"
#include "model/analysis.h"
#include "model/entry_figures.h"
#include "model/interrupted_samples.h"
#include "reporting/summary.h"
#include "reporting/warning_text.h"
#include "zorvik/fixture.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::model::EntryKind;
using zorvik::model::EntryResult;
using zorvik::model::FiguresOf;
using zorvik::model::WarningKind;

// One timed sample as the tables below spell it: the length is that of the whole sample, not of a
// call. With the 10 calls that Ran() gives each sample, 100 microseconds stand for 10,000 ns per
// call. The counts follow in the order involuntary, voluntary, migrations, so {110, 0, 2, 0} is a
// sample with two voluntary switches.
struct Sample {
  std::uint64_t microseconds;
  std::uint64_t involuntary;
  std::uint64_t voluntary;
  std::uint64_t migrations;
};

// A record that ran 10 calls per sample with these samples and their counts.
std::shared_ptr<BenchmarkInfo> Ran(const char* name, const std::vector<Sample>& samples) {
  auto info = std::make_shared<BenchmarkInfo>(
      "G", name, samples.size(), 10,
      std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>());
  // The result is written straight into the record, so the figures depend on the given numbers
  // alone and not on the machine that runs the test. Each pass of the loop appends one value to
  // every list, which keeps them all as long as the samples.
  zorvik_test::EditResult(*info, [&](EntryResult& result) {
    result.state = zorvik::EntryState::Ran;
    result.samples = samples.size();
    result.callsPerSample = 10;
    for (const Sample& sample : samples) {
      result.sampleNanoseconds.push_back(sample.microseconds * 1000);
      // CPU time is set equal to wall time, which lets the tests below expect the same values and
      // the same median from both.
      result.sampleCpuNanoseconds.push_back(sample.microseconds * 1000);
      result.sampleInvoluntarySwitches.push_back(sample.involuntary);
      result.sampleVoluntarySwitches.push_back(sample.voluntary);
      result.sampleMigrations.push_back(sample.migrations);
      result.wallNanoseconds += sample.microseconds * 1000;
    }
  });
  return info;
}

// Three quiet samples of 100 to 120 us and three that the host stretched.
const std::vector<Sample> kLoaded = {
    {100, 0, 0, 0}, {400, 3, 0, 0}, {110, 0, 2, 0}, {500, 0, 0, 1}, {120, 0, 0, 0}, {600, 1, 1, 1},
};

// The six samples cover the causes separately: the second has only involuntary switches, the
// fourth only a migration, the sixth both, and the third only voluntary switches, which must leave
// it uninterrupted.
TEST(InterruptedSamples, AnInvoluntarySwitchOrAMigrationInterruptsAVoluntarySwitchDoesNot) {
  const auto info = Ran("Loaded", kLoaded);
  const EntryResult& result = *zorvik_test::EntryOf(info, EntryKind::Benchmark).result;
  EXPECT_TRUE(zorvik::model::SwitchesCounted(result));
  EXPECT_EQ(zorvik::model::InterruptedSamples(result),
            (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(zorvik::model::InterruptedCount(result), 3U);

  // A list of counts shorter than the samples, as from a sample the system
  // gave no counts for, is no counts at all.
  EntryResult partial = result;
  // Five migration counts now stand beside six samples, while the two lists of switches are still
  // complete: one short list is enough to discard the counts.
  partial.sampleMigrations.pop_back();
  EXPECT_FALSE(zorvik::model::SwitchesCounted(partial));
  // The flags come back as an empty list, not as six times false, so unknown stays distinct from
  // uninterrupted. The count below is 0 in both cases.
  EXPECT_TRUE(zorvik::model::InterruptedSamples(partial).empty());
  EXPECT_EQ(zorvik::model::InterruptedCount(partial), 0U);
}

// The flags leave out the second, fourth and sixth sample, so each list that runs beside the
// samples must keep its first, third and fifth value. A list that was missed or shifted would pair
// a sample with another one's counts.
TEST(InterruptedSamples, LeavingSamplesOutKeepsEveryListBesideTheSamples) {
  const auto info = Ran("Loaded", kLoaded);
  EntryResult result = *zorvik_test::EntryOf(info, EntryKind::Benchmark).result;
  result.sampleProcesses = {0, 0, 0, 1, 1, 1};
  // Each value is a tenth of its sample's microseconds, and the counter below uses a hundredth, so
  // a value that lands beside the wrong sample shows at once.
  result.sampleInstructions = {10, 40, 11, 50, 12, 60};
  result.user.counters["hits"] = {zorvik::CounterKind::PerCall, {1, 4, 1.1, 5, 1.2, 6}};
  // A counter whose values do not line up with the samples stays as it is.
  result.user.counters["odd"] = {zorvik::CounterKind::PerCall, {7}};
  const EntryResult kept =
      zorvik::model::WithoutSamples(result, zorvik::model::InterruptedSamples(result));
  EXPECT_EQ(kept.samples, 3U);
  EXPECT_EQ(kept.sampleNanoseconds, (std::vector<std::uint64_t>{100000, 110000, 120000}));
  EXPECT_EQ(kept.sampleCpuNanoseconds, kept.sampleNanoseconds);
  EXPECT_EQ(kept.sampleProcesses, (std::vector<std::size_t>{0, 0, 1}));
  EXPECT_EQ(kept.sampleInstructions, (std::vector<std::uint64_t>{10, 11, 12}));
  EXPECT_EQ(kept.sampleInvoluntarySwitches, (std::vector<std::uint64_t>{0, 0, 0}));
  EXPECT_EQ(kept.sampleVoluntarySwitches, (std::vector<std::uint64_t>{0, 2, 0}));
  EXPECT_EQ(kept.sampleMigrations, (std::vector<std::uint64_t>{0, 0, 0}));
  EXPECT_EQ(kept.user.counters.at("hits").values, (std::vector<double>{1, 1.1, 1.2}));
  EXPECT_EQ(kept.user.counters.at("odd").values, (std::vector<double>{7}));
  // Lists that no longer lined up would give 0 here too; the three-value lists checked above show
  // that this 0 comes from real counts.
  EXPECT_EQ(zorvik::model::InterruptedCount(kept), 0U);
}

// Medians follow from the sample lengths over 10 calls. Kept whole, kLoaded sorts to 100, 110,
// 120, 400, 500, 600 us, whose middle pair averages 260 us, or 26,000 ns per call; without the
// interrupted ones, 110 us is the middle and gives 11,000 ns.
TEST(EntryFigures, DroppingInterruptedSamplesTakesTheFiguresFromTheCleanOnes) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    bool drop;
    std::size_t count;  // the samples the figures stand on
    double median;      // ns per call
    double best;
    // The interrupted samples are counted whether or not they are dropped. The number left out
    // differs from it when dropping is off, and when every sample is interrupted and none can be
    // spared.
    std::size_t interrupted;
    std::size_t leftOut;
    bool allInterruptedWarning;
  };
  // Voluntary switches alone, five and one of them, so dropping has nothing to leave out.
  const std::vector<Sample> quiet = {{100, 0, 5, 0}, {110, 0, 0, 0}, {120, 0, 1, 0}};
  const std::vector<Sample> everyOne = {{300, 1, 0, 0}, {100, 0, 0, 2}, {200, 4, 0, 0}};
  const Case cases[] = {
      // Kept, the three stretched samples pull the median up from 11 us.
      {"KeptLoaded", kLoaded, false, 6, 26000.0, 10000.0, 3, 0, false},
      {"DroppedLoaded", kLoaded, true, 3, 11000.0, 10000.0, 3, 3, false},
      {"DroppedQuiet", quiet, true, 3, 11000.0, 10000.0, 0, 0, false},
      // Every one interrupted: all kept, and a warning says so.
      {"DroppedEveryOne", everyOne, true, 3, 20000.0, 10000.0, 3, 0, true},
      {"KeptEveryOne", everyOne, false, 3, 20000.0, 10000.0, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = zorvik_test::EntryOf(Ran(c.name, c.samples), EntryKind::Benchmark);
    const zorvik::model::EntryFigures figures =
        FiguresOf(entry, 1.0, std::numeric_limits<double>::quiet_NaN(), c.drop);
    EXPECT_EQ(figures.perCall.count, c.count);
    EXPECT_DOUBLE_EQ(figures.perCall.median, c.median);
    EXPECT_DOUBLE_EQ(figures.perCall.min, c.best);
    EXPECT_DOUBLE_EQ(figures.cpuPerCall.median, c.median);
    EXPECT_EQ(figures.interrupted, c.interrupted);
    EXPECT_EQ(figures.leftOut, c.leftOut);
    // The outputs still see every sample taken.
    EXPECT_EQ(figures.entry.result, entry.result);
    // Set only by the one kind of warning under test, so the check after the loop catches both a
    // missing warning and one too many, while other kinds are ignored.
    bool warned = false;
    for (const zorvik::model::Warning& warning : figures.warnings) {
      if (warning.kind == WarningKind::AllInterrupted) {
        warned = true;
        EXPECT_EQ(zorvik::report::WarningText(warning),
                  "the system interrupted every one of its 3 samples (an involuntary context "
                  "switch or a CPU migration), so its figures keep them all; pin it to a quiet "
                  "CPU (--affinity), or shorten its samples (--sample-time)");
      }
    }
    EXPECT_EQ(warned, c.allInterruptedWarning);
  }
}

// The same entry is judged twice. Its uninterrupted samples are 100, 101 and 100 us, so whatever
// warnings the full list draws must come from the 400, 900 and 700 us ones.
TEST(EntryFigures, TheWarningsJudgeTheKeptSamplesAlone) {
  // Steady at 10 us a call but for three stretched samples.
  const auto entry = zorvik_test::EntryOf(Ran("Steady", {{100, 0, 0, 0},
                                                         {400, 1, 0, 0},
                                                         {101, 0, 0, 0},
                                                         {900, 0, 0, 1},
                                                         {100, 0, 0, 0},
                                                         {700, 2, 0, 0}}),
                                          EntryKind::Benchmark);
  const auto kinds = [&entry](bool drop) {
    std::vector<WarningKind> found;
    for (const zorvik::model::Warning& warning :
         FiguresOf(entry, 1.0, std::numeric_limits<double>::quiet_NaN(), drop).warnings) {
      found.push_back(warning.kind);
    }
    return found;
  };
  const std::vector<WarningKind> kept = kinds(false);
  // Searched for rather than compared as a whole list, so further warnings on the full samples
  // would not fail the test. The dropped case below is strict: no warning of any kind.
  EXPECT_NE(std::find(kept.begin(), kept.end(), WarningKind::Noise), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), WarningKind::Drift), kept.end());
  EXPECT_EQ(kinds(true), std::vector<WarningKind>{});
}

// Colour is off so that the text can be compared character by character. The analysis is made anew
// on each call, so a change to the results between two calls shows in the second summary.
std::string SummaryOf(const zorvik::model::RunResults& results) {
  std::ostringstream text;
  const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
  zorvik::report::WriteSummary(out, results, zorvik::model::Analyze(results));
  return text.str();
}

TEST(Summary, CountsTheInterruptedSamplesOfEachEntryThatHasAny) {
  zorvik::model::RunResults results;
  results.entries = {
      zorvik_test::EntryOf(Ran("Loaded", kLoaded), EntryKind::Benchmark),
      zorvik_test::EntryOf(Ran("Quiet", {{100, 0, 3, 0}, {101, 0, 0, 0}}), EntryKind::Benchmark),
      zorvik_test::EntryOf(Ran("Once", {{100, 0, 0, 0}, {101, 0, 0, 2}}), EntryKind::Benchmark),
  };
  const std::string heading =
      "Samples the system interrupted (an involuntary context switch or a CPU migration while "
      "timed):\n";
  std::string kept = SummaryOf(results);
  ASSERT_NE(kept.find(heading), std::string::npos) << kept;
  // The comparison runs to the end of the text, so it also proves that this section comes last and
  // that G.Quiet, with voluntary switches only, has no line in it.
  EXPECT_EQ(kept.substr(kept.find(heading)), heading + "  G.Loaded  3 of 6\n  G.Once  1 of 2\n");
  EXPECT_NE(kept.find("  G.Loaded !        6  10.0 us  26.0 us"), std::string::npos) << kept;

  // Only this flag changes between the two summaries; the entries and their samples stay the same.
  results.dropInterrupted = true;
  std::string dropped = SummaryOf(results);
  ASSERT_NE(dropped.find(heading), std::string::npos) << dropped;
  EXPECT_EQ(dropped.substr(dropped.find(heading)),
            heading +
                "  G.Loaded  3 of 6, left out of its figures\n"
                "  G.Once  1 of 2, left out of its figures\n");
  // The samples column counts every sample; the figures the kept ones.
  EXPECT_NE(dropped.find("  G.Loaded !        6  10.0 us  11.0 us"), std::string::npos) << dropped;

  // A run that nothing interrupted prints no such section.
  results.entries.erase(results.entries.begin());
  // With the first entry erased and the last popped, only G.Quiet remains. Dropping is still
  // switched on, so the section must be absent for want of interrupted samples, not because of the
  // setting.
  results.entries.pop_back();
  EXPECT_EQ(SummaryOf(results).find("interrupted"), std::string::npos);
}

}  // namespace
