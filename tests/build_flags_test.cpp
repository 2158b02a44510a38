// Each entry says how the file that declares it was built: this file is
// optimised with NDEBUG, build_flags_debug_unit.cpp neither, in every build
// type. Only the second file's entries are warned about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "reporting/build_warnings.h"
#include "zorvik/zorvik.h"

// The entry's name must contain "Optimised", since the test below tells this file's entries from
// the other file's by that word.
DECLARE_BENCHMARK(Flags, Optimised, 3, 1) { zorvik_test::AdvanceClock(4000); }
// One value makes one entry. With Flags.Optimised, and the baseline and two family members of the
// other file, the group holds five entries, three of them unoptimised; the counts in the expected
// banners rest on this.
DECLARE_BENCHMARK_P(Flags, OptimisedFamily, 3, 1, zorvik::Values(1)) {
  zorvik_test::AdvanceClock(4000);
}

namespace {

// The flags are optional values, and an empty one does not equal false. Comparing with false
// therefore also proves that the declaring file's flags were recorded, not merely left unset.
TEST(BuildFlags, EachEntryCarriesItsOwnFilesFlags) {
  for (const auto& info : zorvik::BenchmarkRegistry::instance().copyBaselines()) {
    SCOPED_TRACE(info->getShort());
    EXPECT_EQ(zorvik::model::PlanOf(*info).optimised, false);
    EXPECT_EQ(zorvik::model::PlanOf(*info).ndebug, false);
  }
  for (const auto& info : zorvik::BenchmarkRegistry::instance().copyTests()) {
    SCOPED_TRACE(info->getShort());
    // True for Flags.Optimised and Flags.OptimisedFamily/1, false for the DebugFamily members. An
    // entry added to either file has to keep to this naming.
    const bool here = info->getShort().find("Optimised") != std::string::npos;
    EXPECT_EQ(zorvik::model::PlanOf(*info).optimised, here);
    EXPECT_EQ(zorvik::model::PlanOf(*info).ndebug, here);
  }
  // A record registered by a call has no declaring file to judge.
  const auto called = zorvik::RegisterTest(
      "Called", "Entry", 1, 1, std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>());
  // No value means unknown, which differs from the false of a file known to be built without the
  // flag.
  EXPECT_FALSE(zorvik::model::PlanOf(*called).optimised.has_value());
  EXPECT_FALSE(zorvik::model::PlanOf(*called).ndebug.has_value());
}

TEST(BuildFlags, TheSummaryWarnsOfEachUnoptimisedEntry) {
  zorvik::Options options;
  // Without colour the report holds no escape codes, so the searches below can match whole lines
  // as plain text.
  options.color = zorvik::ColorMode::Never;
  // Anchored at the group's name, so the record that the test above registers as "Called" stays
  // out of this run.
  options.filter = "^Flags\\.";
  // Has to exist before Main runs, as the report is read back from what it captured.
  const zorvik_test::CaptureStdout capture;
  ASSERT_EQ(zorvik::Main(options), 0);
  const std::string report = capture.text();
  for (const char* name : {"Flags.DebugBase", "Flags.DebugFamily/1", "Flags.DebugFamily/2"}) {
    SCOPED_TRACE(name);
    // Both causes are the build's: one line, one remedy.
    EXPECT_NE(report.find(std::string("  ! ") + name +
                          ": the file that declares it was compiled without optimisation, so "
                          "its times are those of a debug build; the file that declares it was "
                          "compiled without NDEBUG, so the assert() calls it reaches are timed "
                          "with it; build it as a Release build (-O2 -DNDEBUG)\n"),
              std::string::npos)
        << report;
  }
  // The other half of the rule: an entry from the optimised file gets no line of its own.
  EXPECT_EQ(report.find("  ! Flags.Optimised"), std::string::npos) << report;
}

// The build's warnings come once, before the first entry: for every entry
// when they share them, and then on no entry's line; else with how many, the
// entries' own lines naming which.
TEST(BuildFlags, OneBannerBeforeTheFirstEntry) {
  // `banner` is the whole expected block, from its "Build:" heading on. `entryLines` says whether
  // Flags.DebugFamily/1 gets its own warning after the run. That is false when the banner speaks
  // for every entry, and also when the filter leaves that entry out, as in the last case.
  struct Case {
    const char* filter;
    const char* banner;
    bool entryLines;
  };
  const Case cases[] = {
      {"^Flags\\.Debug",
       "Build:\n  ! not optimised, assertions on: every entry's file was compiled without "
       "optimisation and without NDEBUG, so the times are those of a debug build with its "
       "assert() calls; build as a Release build (-O2 -DNDEBUG)\n",
       false},
      {"^Flags\\.",
       "Build:\n  ! not optimised: the files of 3 of the 5 entries were compiled without "
       "optimisation, so their times are those of a debug build: the warnings after the run "
       "name them\n  ! assertions on: the files of 3 of the 5 entries were compiled without "
       "NDEBUG, so the assert() calls they reach are timed: the warnings after the run name "
       "them\n",
       true},
      // Its baseline comes with it, from the other file.
      {"^Flags\\.Optimised$",
       "Build:\n  ! not optimised: the file of 1 of the 2 entries was compiled without "
       "optimisation, so its times are those of a debug build: the warnings after the run name "
       "them\n  ! assertions on: the file of 1 of the 2 entries was compiled without NDEBUG, so "
       "the assert() calls it reaches are timed: the warnings after the run name them\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    zorvik::Options options;
    options.color = zorvik::ColorMode::Never;
    options.filter = c.filter;
    const zorvik_test::CaptureStdout capture;
    ASSERT_EQ(zorvik::Main(options), 0);
    const std::string report = capture.text();
    // The first such tag marks where the entries begin, which the banner has to precede.
    const std::size_t firstEntry = report.find("[ RUN      ]");
    ASSERT_NE(firstEntry, std::string::npos) << report;
    const std::size_t banner = report.find("Build:\n");
    if (*c.banner == '\0') {
      EXPECT_EQ(banner, std::string::npos) << report;
    } else {
      // Equal positions mean that the expected text starts at the report's first "Build:". Were
      // both missing, they would be equal too, as npos; the next check then fails, because npos is
      // not below `firstEntry`.
      EXPECT_EQ(report.find(c.banner), banner) << report;
      EXPECT_LT(banner, firstEntry) << report;
      // Searching from one past the banner's start finds a second heading, if there is one.
      EXPECT_EQ(report.find("Build:\n", banner + 1), std::string::npos) << report;
    }
    // One unoptimised entry stands for all of them here: its line has to be present exactly when
    // the case expects it.
    EXPECT_EQ(
        report.find("  ! Flags.DebugFamily/1: the file that declares it") != std::string::npos,
        c.entryLines)
        << report;
  }
}

// The three numbers are the entries, those unoptimised and those without NDEBUG. A cause shared by
// every entry carries its remedy; one that holds for some gives the count and points to the later
// warnings. So {4, 1, 4} yields one line of each sort, and {4, 0, 0} yields none. The lines come
// without the heading and the "  ! " that the report puts before them.
TEST(BuildFlags, TheBannerCountsTheEntries) {
  struct Case {
    zorvik::report::BuildFlags flags;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{4, 0, 0}, {}},
      {{1, 1, 0},
       {"not optimised: the entry's file was compiled without optimisation, so the times are "
        "those of a debug build; build with optimisation (-O2, a Release build)"}},
      {{4, 0, 4},
       {"assertions on: every entry's file was compiled without NDEBUG, so the assert() calls "
        "they reach are timed; define NDEBUG (a Release build does)"}},
      {{4, 1, 4},
       {"not optimised: the file of 1 of the 4 entries was compiled without optimisation, so "
        "its times are those of a debug build: the warnings after the run name them",
        "assertions on: every entry's file was compiled without NDEBUG, so the assert() calls "
        "they reach are timed; define NDEBUG (a Release build does)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zorvik::report::BuildBanner(c.flags), c.lines);
  }
}

}  // namespace
