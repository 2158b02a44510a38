// Families over several lists in a whole run: names, Arg(i), pairing by every
// value, the JSON's args and fits per combination of the other values.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/families.h"
#include "model/registry.h"
#include "running/recorded_results.h"
#include "zorvik/json_results.h"
#include "zorvik/zorvik.h"

namespace {

std::vector<std::vector<std::int64_t>> bodyArguments;

void Spend(std::int64_t microseconds) {
  zorvik_test::AdvanceClock(static_cast<std::uint64_t>(microseconds));
}

}  // namespace

// One sample of 10 calls each: Plain takes 1000, Base/R/C 10 * R * C, Fast
// half of that.
DECLARE_BASELINE(Grid, Plain, 1, 10) { Spend(100); }
DECLARE_BASELINE_P(Grid, Base, 1, 10,
                   zorvik::Product(zorvik::Values(8, 16), zorvik::Values(1, 4))) {
  Spend(Arg(0) * Arg(1));
}
DECLARE_BENCHMARK_P(Grid, Fast, 1, 10,
                    zorvik::Product(zorvik::Named("rows", zorvik::Values(8, 16)),
                                    zorvik::Named("cols", zorvik::Values(1, 4, 9)))) {
  bodyArguments.push_back({Arg(), Arg(0), Arg(1)});
  Spend(Arg(0) * Arg(1) / 2);
}
// Fitted along the first list, once for each second value: 2 * N and N * N.
DECLARE_BENCHMARK_P(Curve, Time, 1, 1,
                    zorvik::Product(zorvik::Values(2, 4, 8, 16),
                                    zorvik::Named("k", zorvik::Values(1, 2)))) {
  Spend(Arg(1) == 1 ? 2 * Arg(0) : Arg(0) * Arg(0));
}

namespace {

// The report of the one run that every test reads; ctest runs each test in a
// process of its own.
const std::string& Report() {
  static const std::string report = [] {
    const zorvik_test::CaptureStdout capture;
    zorvik::Run(0, nullptr);
    return capture.text();
  }();
  return report;
}

TEST(ProductRun, PairsByEveryValueAndReadsEachArgument) {
  const std::string& report = Report();

  struct Case {
    const char* name;
    const char* ratio;
    const char* pairedWith;
  };
  const Case cases[] = {
      {"Grid.Fast/rows:8/cols:1", "0.500000", "Base/8/1"},
      {"Grid.Fast/rows:16/cols:1", "0.500000", "Base/16/1"},
      {"Grid.Fast/rows:8/cols:4", "0.500000", "Base/8/4"},
      {"Grid.Fast/rows:16/cols:4", "0.500000", "Base/16/4"},
      {"Grid.Fast/rows:8/cols:9", "0.360000", "Plain, the group's first: none for 8, 9"},
      {"Grid.Fast/rows:16/cols:9", "0.720000", "Plain, the group's first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " against " + c.pairedWith);
    EXPECT_NE(report.find(std::string("[ BASELINE ] ") + c.name + " " + c.ratio + "\n"),
              std::string::npos)
        << report;
  }
  std::vector<std::vector<std::int64_t>> expected;
  for (const std::int64_t cols : {1, 4, 9}) {
    for (const std::int64_t rows : {8, 16}) {
      expected.insert(expected.end(), 10, {rows, rows, cols});
    }
  }
  EXPECT_EQ(bodyArguments, expected);
}

TEST(ProductRun, FitsAlongTheFirstListOncePerCombinationOfTheOthers) {
  (void)Report();
  const std::vector<zorvik::model::FamilyFit> fits =
      zorvik::model::FitFamilies(zorvik::runner::RecordedResults());
  ASSERT_EQ(fits.size(), 2U);
  EXPECT_EQ(fits[0].name, "Curve.Time/N/k:1");
  EXPECT_EQ(fits[0].values, (std::vector<std::int64_t>{2, 4, 8, 16}));
  EXPECT_EQ(fits[0].fit.curve, zorvik::model::Curve::N);
  EXPECT_DOUBLE_EQ(fits[0].fit.coefficient, 2000.0);  // ns
  EXPECT_EQ(fits[1].name, "Curve.Time/N/k:2");
  EXPECT_EQ(fits[1].fit.curve, zorvik::model::Curve::NSquared);
  EXPECT_DOUBLE_EQ(fits[1].fit.coefficient, 1000.0);
}

TEST(ProductRun, TheJsonListsEachMembersArguments) {
  (void)Report();
  std::ostringstream json;
  zorvik::WriteJsonResults(json);
  EXPECT_NE(json.str().find("\"name\": \"Grid.Fast/rows:16/cols:9_min\""), std::string::npos);
  EXPECT_NE(json.str().find("\"group\": \"Grid\",\n      \"args\": [16, 9],"), std::string::npos)
      << json.str();
  EXPECT_NE(json.str().find("\"name\": \"Curve.Time/N/k:2_BigO\""), std::string::npos);
}

}  // namespace
