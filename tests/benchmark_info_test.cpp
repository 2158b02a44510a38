// The benchmark record: descriptions, statistics, minimum, defaults, wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "zorvik/benchmark_info.h"

namespace {

// The largest count a record can hold. It is also the run time of a record not yet measured, and
// the value from which the counters wrap.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Makes a new factory at each call, so a test that compares factory pointers has to keep the one
// it passed in.
std::shared_ptr<zorvik::Factory> SomeFactory() {
  return std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
}

// The names are fixed, so descriptions of these records begin with "G.N"; only samples and calls
// vary.
zorvik::BenchmarkInfo MakeRecord(std::uint64_t samples, std::uint64_t ops) {
  return {"G", "N", samples, ops, SomeFactory()};
}

TEST(BenchmarkInfo, NewRecordHoldsItsDefaults) {
  const auto factory = SomeFactory();
  const zorvik::BenchmarkInfo info("Group", "Name", 7, 9, factory);
  EXPECT_EQ(info.getGroupName(), "Group");
  EXPECT_EQ(info.getTestName(), "Name");
  EXPECT_EQ(info.getSamples(), 7U);
  EXPECT_EQ(info.getOps(), 9U);
  // A record keeps the least run time it is given, so it starts at the maximum: the first real
  // time then replaces it.
  EXPECT_EQ(info.getRunTime(), kMax);
  EXPECT_EQ(info.getTotalRunTime(), 0U);
  EXPECT_EQ(info.getBaselineUnit(), 1U);
  EXPECT_EQ(info.getFactory(), factory);
  // The largest run time converts to exactly 2^64.
  EXPECT_EQ(info.getUsPerOp(), 18446744073709551616.0 / 9.0);
}

// The constructor that takes a family and a value builds the test name as family, "/" and value in
// decimal. The cases cover the sign, both ends of the signed range and an empty family, which
// still gets its "/".
TEST(BenchmarkInfo, AFamilyMemberIsNamedByItsFamilyAndValue) {
  struct Case {
    const char* family;
    std::int64_t argument;
    const char* testName;
  };
  const Case cases[] = {
      {"Std", 64, "Std/64"},
      {"Std", -3, "Std/-3"},
      {"Std", 0, "Std/0"},
      {"a/b", 5, "a/b/5"},  // the family's own '/' stays in its name
      {"", 7, "/7"},
      {"Max", std::numeric_limits<std::int64_t>::max(), "Max/9223372036854775807"},
      {"Min", std::numeric_limits<std::int64_t>::min(), "Min/-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.testName);
    const zorvik::BenchmarkInfo info("Sort", c.family, c.argument, 2, 3, SomeFactory());
    EXPECT_EQ(info.getTestName(), c.testName);
    EXPECT_EQ(info.getShort(), std::string("Sort.") + c.testName);
    EXPECT_EQ(info.getFamilyName(), c.family);
    EXPECT_EQ(info.getArgument(), c.argument);
    EXPECT_EQ(info.get(), std::string("Sort.") + c.testName + " -- 2 samples, 3 ops per run.");
  }
  // A plain record whose name looks like a member's is outside any family.
  const zorvik::BenchmarkInfo plain("Sort", "Std/64", 2, 3, SomeFactory());
  // Zero is a valid argument, as "Std/0" above shows, so a record outside any family has to answer
  // with no value rather than 0. The name is not parsed to find one.
  EXPECT_EQ(plain.getArgument(), std::nullopt);
  EXPECT_EQ(plain.getFamilyName(), "");
}

// The sample count picks the wording: 0 gives "Auto Run", 1 gives "1 run", and more give "N
// samples". The calls have a singular for 1 alone, so 0 reads "0 ops". The short name depends on
// neither.
TEST(BenchmarkInfo, DescriptionsFollowSamplesAndOps) {
  struct Case {
    std::uint64_t samples;
    std::uint64_t ops;
    const char* text;
  };
  const Case cases[] = {
      {0, 7100000, "G.N -- Auto Run, 7100000 ops per run."},
      {1, 7100000, "G.N -- 1 run, 7100000 ops per run."},
      {2, 5, "G.N -- 2 samples, 5 ops per run."},
      {60, 1, "G.N -- 60 samples, 1 operation per run."},
      {30, 0, "G.N -- 30 samples, 0 ops per run."},
      {0, 1, "G.N -- Auto Run, 1 operation per run."},
      {kMax, kMax, "G.N -- 18446744073709551615 samples, 18446744073709551615 ops per run."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto info = MakeRecord(c.samples, c.ops);
    EXPECT_EQ(info.get(), c.text);
    EXPECT_EQ(info.getShort(), "G.N");
  }
}

// The text follows the count as it stands at the call: the same record goes from 0 samples, an
// "Auto Run", to "1 run" and then "2 samples".
TEST(BenchmarkInfo, DescriptionReadsTheCurrentSampleCount) {
  auto info = MakeRecord(0, 10);
  info.incrementSamples();
  EXPECT_EQ(info.get(), "G.N -- 1 run, 10 ops per run.");
  info.incrementSamples();
  EXPECT_EQ(info.get(), "G.N -- 2 samples, 10 ops per run.");
}

// The "." between group and name stays even when both are empty. A null factory is accepted too,
// and is handed back as null.
TEST(BenchmarkInfo, EmptyNamesGiveAFullStop) {
  const zorvik::BenchmarkInfo info("", "", 1, 1, nullptr);
  EXPECT_EQ(info.getShort(), ".");
  EXPECT_EQ(info.get(), ". -- 1 run, 1 operation per run.");
  EXPECT_EQ(info.getFactory(), nullptr);
}

// A record whose name stands alone prints, selects and saves its test name
// without the group's "."; any other keeps "G.N", an empty group included.
TEST(BenchmarkInfo, ANameStandsAloneOnlyWhenMarked) {
  struct Case {
    const char* group;
    const char* name;
    bool alone;
    const char* shortName;
  };
  for (const Case& c : {Case{"", "BM_x/8", true, "BM_x/8"}, Case{"", "BM_x/8", false, ".BM_x/8"},
                        Case{"G", "N", false, "G.N"}}) {
    SCOPED_TRACE(c.shortName);
    auto info = std::make_shared<zorvik::BenchmarkInfo>(c.group, c.name, 1, 1, nullptr);
    if (c.alone) {
      // The same pointer comes back, so the mark is set on the record itself and the checks below
      // see it through `info`.
      EXPECT_EQ(zorvik::detail::NameAlone(info), info);
    }
    EXPECT_EQ(info->getShort(), c.shortName);
    EXPECT_EQ(info->get(), std::string(c.shortName) + " -- 1 run, 1 operation per run.");
    EXPECT_EQ(info->getGroupName(), c.group);
  }
  // Null passes straight through, so a caller may hand on a record that was never made.
  EXPECT_EQ(zorvik::detail::NameAlone(nullptr), nullptr);
}

// Time per call is run time over calls, and calls per second is 1e6 over that: 1000 us for 10
// calls give 100 us and 10000 a second. Zeros are not special cases: 5 / 0 is infinity, whose rate
// is 0; 0 / 3 is 0, whose rate is infinity; 0 / 0 is NaN in both.
TEST(BenchmarkInfo, StatisticsUseIeeeDivision) {
  struct Case {
    std::uint64_t runTime;
    std::uint64_t ops;
    double usPerOp;
    double opsPerSecond;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1000, 10, 100.0, 10000.0}, {1, 7100000, 1.0 / 7100000.0, 1000000.0 / (1.0 / 7100000.0)},
      {5, 0, inf, 0.0},           {0, 0, nan, nan},
      {0, 3, 0.0, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runTime << " usec, " << c.ops << " ops");
    auto info = MakeRecord(1, c.ops);
    info.setRunTime(c.runTime);
    // NaN compares unequal even to itself, so these expectations need isnan instead of EXPECT_EQ.
    if (std::isnan(c.usPerOp)) {
      EXPECT_TRUE(std::isnan(info.getUsPerOp()));
      EXPECT_TRUE(std::isnan(info.getOpsPerSecond()));
    } else {
      EXPECT_EQ(info.getUsPerOp(), c.usPerOp);
      EXPECT_EQ(info.getOpsPerSecond(), c.opsPerSecond);
    }
  }
}

TEST(BenchmarkInfo, OpsPerSecondDividesOneMillionByTheTimePerCall) {
  // 1e6 / (3 / 7) and 7 * 1e6 / 3 differ in their last bit.
  auto info = MakeRecord(1, 7);
  // With 7 calls in 3 us the two ways to compute the rate round differently, so the exact
  // comparison fixes the order of the divisions.
  info.setRunTime(3);
  EXPECT_EQ(info.getOpsPerSecond(), 1000000.0 / (3.0 / 7.0));
}

// A later, longer time is ignored: 700 leaves 500 in place, while 300 replaces it. Zero counts as
// a real time, and nothing can go below it afterwards.
TEST(BenchmarkInfo, RunTimeKeepsTheMinimum) {
  auto info = MakeRecord(1, 1);
  info.setRunTime(500);
  info.setRunTime(700);
  EXPECT_EQ(info.getRunTime(), 500U);
  info.setRunTime(300);
  EXPECT_EQ(info.getRunTime(), 300U);
  info.setRunTime(0);
  info.setRunTime(5);
  EXPECT_EQ(info.getRunTime(), 0U);
}

// Unsigned arithmetic wraps modulo 2^64: one more than the maximum is 0, and the maximum plus 3 is
// 2. The baseline unit is simply overwritten, with no minimum kept, so 42 replaces 0.
TEST(BenchmarkInfo, CountersWrapAndUnitTakesAnyValue) {
  auto info = MakeRecord(kMax, 1);
  info.incrementSamples();
  EXPECT_EQ(info.getSamples(), 0U);
  info.incrementTotalRunTime(kMax);
  info.incrementTotalRunTime(3);
  EXPECT_EQ(info.getTotalRunTime(), 2U);
  info.setBaselineUnit(0);
  EXPECT_EQ(info.getBaselineUnit(), 0U);
  info.setBaselineUnit(42);
  EXPECT_EQ(info.getBaselineUnit(), 42U);
}

}  // namespace
