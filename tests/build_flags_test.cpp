// Each entry says how the file that declares it was built: this file is
// optimised with NDEBUG, build_flags_debug_unit.cpp neither, in every build
// type. Only the second file's entries are warned about.
#include <gtest/gtest.h>

#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "zorvik/zorvik.h"

DECLARE_BENCHMARK(Flags, Optimised, 3, 1) { zorvik_test::AdvanceClock(4000); }
DECLARE_BENCHMARK_P(Flags, OptimisedFamily, 3, 1, zorvik::Values(1)) {
  zorvik_test::AdvanceClock(4000);
}

namespace {

TEST(BuildFlags, EachEntryCarriesItsOwnFilesFlags) {
  for (const auto& info : zorvik::BenchmarkRegistry::instance().copyBaselines()) {
    SCOPED_TRACE(info->getShort());
    EXPECT_EQ(zorvik::model::PlanOf(*info).optimised, false);
    EXPECT_EQ(zorvik::model::PlanOf(*info).ndebug, false);
  }
  for (const auto& info : zorvik::BenchmarkRegistry::instance().copyTests()) {
    SCOPED_TRACE(info->getShort());
    const bool here = info->getShort().find("Optimised") != std::string::npos;
    EXPECT_EQ(zorvik::model::PlanOf(*info).optimised, here);
    EXPECT_EQ(zorvik::model::PlanOf(*info).ndebug, here);
  }
  // A record registered by a call has no declaring file to judge.
  const auto called = zorvik::RegisterTest(
      "Called", "Entry", 1, 1, std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>());
  EXPECT_FALSE(zorvik::model::PlanOf(*called).optimised.has_value());
  EXPECT_FALSE(zorvik::model::PlanOf(*called).ndebug.has_value());
}

TEST(BuildFlags, TheSummaryWarnsOfEachUnoptimisedEntry) {
  zorvik::Options options;
  options.color = zorvik::ColorMode::Never;
  options.filter = "^Flags\\.";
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
  EXPECT_EQ(report.find("  ! Flags.Optimised"), std::string::npos) << report;
}

}  // namespace
