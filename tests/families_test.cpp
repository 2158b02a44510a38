// The families of a run's results, their fits and their summary lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "entry_of.h"
#include "model/families.h"
#include "model/record_access.h"
#include "reporting/summary.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::EntryState;
using zorvik::model::Curve;
using zorvik::model::EntryKind;
using zorvik::model::FamilyFit;
using zorvik::model::FitFamilies;
using zorvik::model::RunResults;

// A family member as a run leaves it: `best` microseconds over `calls` calls.
std::shared_ptr<BenchmarkInfo> Member(const char* group, const char* family, std::int64_t value,
                                      std::uint64_t best, std::uint64_t calls,
                                      EntryState state = EntryState::Ran) {
  // The record gets one sample of `calls` calls, matching the single time stored below, and a null
  // last argument, as these tests run nothing and only read the record.
  auto record = std::make_shared<BenchmarkInfo>(group, family, value, 1, calls, nullptr);
  zorvik_test::EditResult(*record, [&](zorvik::model::EntryResult& result) {
    // The state is set whatever the times say, so a member can carry a plausible time and still
    // count as failed, skipped or not run.
    result.state = state;
    // The field holds nanoseconds for the whole sample, not for a call: a `best` of 80 over 1000
    // calls is stored as 80000, which is 80 ns a call.
    result.sampleNanoseconds = {best * 1000};
  });
  return record;
}

// Members of `family` for N = 2, 4, ..., 2^count whose best sample of 1000
// calls takes time(N) nanoseconds a call.
void AddFamily(RunResults& results, EntryKind kind, const char* group, const char* family,
               int count, double (*time)(double)) {
  // Starting at 1 makes the smallest N 2, where log2(N) is 1. At N = 1 it would be 0, and the
  // logarithmic families would have a time of 0 there.
  for (int k = 1; k <= count; ++k) {
    const std::int64_t n = std::int64_t{1} << k;
    // With 1000 calls, a sample's microseconds equal the nanoseconds of one call, so time(N) can
    // be passed on as `best` unscaled. The cast drops fractions, so a family is exact only if
    // time(N) is whole at each N used: 0.5 * N * N gives 2 at N = 2, but 0.25 * N * N * N at a
    // coefficient such as 0.3 would be cut.
    const auto best = static_cast<std::uint64_t>(time(static_cast<double>(n)));  // 1000 calls
    results.entries.push_back(zorvik_test::EntryOf(Member(group, family, n, best, 1000), kind));
  }
}

TEST(FitFamilies, FitsExactFamiliesWithTheirCurveAndCoefficient) {
  struct Case {
    double (*time)(double);
    Curve curve;
    double coefficient;
  };
  // The coefficients give whole nanoseconds at each power of two from 2 to 64, so nothing is lost
  // in AddFamily and each family lies exactly on its curve. For example, 2 * N * log2(N) is 4 at N
  // = 2 and 768 at N = 64.
  const Case cases[] = {
      {[](double) { return 40.0; }, Curve::Constant, 40.0},
      {[](double n) { return 3.0 * std::log2(n); }, Curve::LogN, 3.0},
      {[](double n) { return 5.0 * n; }, Curve::N, 5.0},
      {[](double n) { return 2.0 * n * std::log2(n); }, Curve::NLogN, 2.0},
      {[](double n) { return 0.5 * n * n; }, Curve::NSquared, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zorvik::model::CurveText(c.curve));
    RunResults results;
    AddFamily(results, EntryKind::Benchmark, "Sort", "Std", 6, c.time);
    const std::vector<FamilyFit> fits = FitFamilies(results);
    ASSERT_EQ(fits.size(), 1U);
    EXPECT_EQ(fits[0].name, "Sort.Std");
    EXPECT_EQ(fits[0].values, (std::vector<std::int64_t>{2, 4, 8, 16, 32, 64}));
    // Index 5 is the sixth member, N = 64. Plain equality works because the value is whole: for N
    // squared, 2048 us over 1000 calls is 2048 ns a call.
    EXPECT_EQ(fits[0].nanosecondsPerCall[5], c.time(64));
    EXPECT_EQ(fits[0].fit.curve, c.curve);
    EXPECT_DOUBLE_EQ(fits[0].fit.coefficient, c.coefficient);
    EXPECT_FALSE(fits[0].poor);
  }
}

// Counted under callgrind, the page fits the instructions per call, not the
// times that valgrind slowed; a member without counts is left out.
TEST(FitFamilies, ByInstructionsFitsTheCounts) {
  RunResults results;
  // Time and instructions grow differently on purpose, as N squared and as N, so a fit made from
  // the wrong figure shows up as the wrong curve.
  for (const std::int64_t n : {2, 4, 8, 16}) {
    auto record = Member("Sort", "Std", n, static_cast<std::uint64_t>(n * n), 1000);
    zorvik_test::EditResult(*record, [n](zorvik::model::EntryResult& result) {
      // Counts are for the whole sample as well: 7000 * N over 1000 calls is 7 * N instructions a
      // call, hence the coefficient of 7 below.
      result.sampleInstructions = {static_cast<std::uint64_t>(7000 * n)};
    });
    results.entries.push_back(zorvik_test::EntryOf(record, EntryKind::Benchmark));
  }
  // N = 32 has a time on the same square curve but no counts, so it is the fifth value of the fit
  // by time and absent from the fit by instructions.
  results.entries.push_back(
      zorvik_test::EntryOf(Member("Sort", "Std", 32, 32 * 32, 1000), EntryKind::Benchmark));
  const std::vector<FamilyFit> byTime = FitFamilies(results);
  ASSERT_EQ(byTime.size(), 1U);
  EXPECT_EQ(byTime[0].fit.curve, Curve::NSquared);
  EXPECT_EQ(byTime[0].values.size(), 5U);
  const std::vector<FamilyFit> byCounts =
      FitFamilies(results, zorvik::model::FamilyFigure::Instructions);
  ASSERT_EQ(byCounts.size(), 1U);
  EXPECT_EQ(byCounts[0].values, (std::vector<std::int64_t>{2, 4, 8, 16}));
  // When fitting by instructions, this field carries instructions per call despite its name: 14000
  // over 1000 calls is 14 at N = 2.
  EXPECT_EQ(byCounts[0].nanosecondsPerCall, (std::vector<double>{14.0, 28.0, 56.0, 112.0}));
  EXPECT_EQ(byCounts[0].fit.curve, Curve::N);
  EXPECT_DOUBLE_EQ(byCounts[0].fit.coefficient, 7.0);
}

TEST(FitFamilies, GroupsByGroupKindAndFamilyNameInOrderOfFirstMember) {
  RunResults results;
  // All families share one curve, so only the grouping can tell them apart. Heap's later members,
  // 80 at N = 8 and 160 at N = 16, continue the same line.
  const auto linear = [](double n) { return 10.0 * n; };
  AddFamily(results, EntryKind::Baseline, "Sort", "Std", 4, linear);
  AddFamily(results, EntryKind::Benchmark, "Sort", "Std", 4, linear);    // another kind
  AddFamily(results, EntryKind::Benchmark, "Search", "Std", 4, linear);  // another group
  AddFamily(results, EntryKind::Benchmark, "Sort", "Heap", 2, linear);
  // Heap's other half comes later in the run, after an entry outside any family.
  const auto plain = std::make_shared<BenchmarkInfo>("Sort", "Heap/8", 1, 1000, nullptr);
  // The name looks like a member's, but the record was built without a value and so belongs to no
  // family. It is marked as ran so that its state cannot be what keeps it out.
  zorvik_test::EditResult(
      *plain, [](zorvik::model::EntryResult& result) { result.state = EntryState::Ran; });
  results.entries.push_back(zorvik_test::EntryOf(plain, EntryKind::Benchmark));
  results.entries.push_back(
      zorvik_test::EntryOf(Member("Sort", "Heap", 8, 80, 1000), EntryKind::Benchmark));
  results.entries.push_back(
      zorvik_test::EntryOf(Member("Sort", "Heap", 16, 160, 1000), EntryKind::Benchmark));

  const std::vector<FamilyFit> fits = FitFamilies(results);
  ASSERT_EQ(fits.size(), 4U);
  const struct {
    const char* name;
    EntryKind kind;
  } expected[] = {{"Sort.Std", EntryKind::Baseline},
                  {"Sort.Std", EntryKind::Benchmark},
                  {"Search.Std", EntryKind::Benchmark},
                  {"Sort.Heap", EntryKind::Benchmark}};
  for (std::size_t i = 0; i < fits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fits[i].name, expected[i].name);
    EXPECT_EQ(fits[i].kind, expected[i].kind);
    EXPECT_EQ(fits[i].values.size(), 4U);
    EXPECT_EQ(fits[i].fit.curve, Curve::N);
  }
  // Both halves of Heap end up in one fit, in run order, although the second half was added after
  // another entry.
  EXPECT_EQ(fits[3].values, (std::vector<std::int64_t>{2, 4, 8, 16}));
}

TEST(FitFamilies, CountsOnlyMembersThatRanWithAPlaceOnTheCurves) {
  struct Case {
    const char* what;
    std::shared_ptr<BenchmarkInfo> fourth;
    bool fitted;
  };
  const Case cases[] = {
      {"ran", Member("G", "F", 16, 160, 1000), true},
      {"failed", Member("G", "F", 16, 160, 1000, EntryState::Failed), false},
      {"skipped", Member("G", "F", 16, 160, 1000, EntryState::Skipped), false},
      {"not run", Member("G", "F", 16, 160, 1000, EntryState::NotRun), false},
      {"no calls", Member("G", "F", 16, 0, 0), false},
      {"N = 0", Member("G", "F", 0, 0, 1000), false},
      {"N < 0", Member("G", "F", -16, 160, 1000), false},
      {"another family", Member("G", "Other", 16, 160, 1000), false},
      {"N = 1", Member("G", "F", 1, 10, 1000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResults results;
    AddFamily(results, EntryKind::Benchmark, "G", "F", 3, [](double n) { return 10.0 * n; });
    results.entries.push_back(zorvik_test::EntryOf(c.fourth, EntryKind::Benchmark));
    const std::vector<FamilyFit> fits = FitFamilies(results);
    // Three members make a fit, flagged as too few.
    ASSERT_EQ(fits.size(), 1U);
    EXPECT_EQ(fits[0].values.size(), c.fitted ? 4U : 3U);
    // Four points on an exact line are not flagged, while the three that remain after a rejection
    // are. The flag thus confirms the count above. "Other", with its single member, adds no fit of
    // its own.
    EXPECT_EQ(fits[0].poor, !c.fitted);
  }
}

TEST(FitFamilies, FlagsAFitAboveTheBound) {
  struct Case {
    std::vector<std::uint64_t> best;  // for N = 2, 4, 8, 16
    bool poor;
  };
  // The off-by-3 case follows 10 * N, which would be 80 at N = 8, but has 240 there.
  const Case cases[] = {
      {{100, 1, 100, 1}, true},    // high, low: no curve comes close
      {{20, 40, 80, 160}, false},  // exactly N
      {{20, 40, 240, 160}, true},  // N, but 3x off at N = 8
      {{20, 40, 80}, true},        // exactly N, over three points
  };
  for (const Case& c : cases) {
    RunResults results;
    for (std::size_t i = 0; i < c.best.size(); ++i) {
      // Shifting 2 rather than 1 makes index 0 stand for N = 2, so the indices 0 to 3 give 2, 4, 8
      // and 16.
      const std::int64_t n = std::int64_t{2} << i;
      results.entries.push_back(
          zorvik_test::EntryOf(Member("G", "F", n, c.best[i], 1000), EntryKind::Benchmark));
    }
    const std::vector<FamilyFit> fits = FitFamilies(results);
    ASSERT_EQ(fits.size(), 1U);
    EXPECT_EQ(fits[0].poor, c.poor);
    EXPECT_EQ(fits[0].poor, zorvik::model::PoorFit(fits[0].fit));
  }
}

TEST(FamilyFitLine, ShowsCoefficientCurveRmsAndTheFurthestPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    zorvik::model::Fit fit;
    const char* line;
  };
  // A fit lists curve, coefficient in nanoseconds, rms as a fraction, number of points, largest
  // factor off, and the N where that occurs. So 0.041 prints as 4 %, and 1234.5 ns as 1.23 us. A
  // factor of 2.00 still passes while 2.01 is called a poor fit, and an infinite factor is put
  // into words instead of a number.
  const Case cases[] = {
      {{Curve::NLogN, 2.3149, 0.041, 6, 1.081, 16},
       "Sort.Std  ~ 2.31 ns * N log N (rms 4 %, furthest off 1.08x, at N = 16)"},
      {{Curve::N, 1234.5, 0.0, 4, 1.0, 2},
       "Sort.Std  ~ 1.23 us * N (rms 0 %, furthest off 1.00x, at N = 2)"},
      {{Curve::Constant, 0.5, 0.2, 5, 2.0, 1024},
       "Sort.Std  ~ 0.500 ns * 1 (rms 20 %, furthest off 2.00x, at N = 1024)"},
      {{Curve::NSquared, 0.000123, 0.05, 5, 2.01, 8},
       "Sort.Std  ~ 0.000123 ns * N^2 (rms 5 %, furthest off 2.01x, at N = 8: fits no curve "
       "well)"},
      {{Curve::N, 7, 0.0, 3, 1.0, 8},
       "Sort.Std  ~ 7.00 ns * N (rms 0 %, furthest off 1.00x, at N = 8: over only 3 points, too "
       "few to tell the curves apart)"},
      {{Curve::N, 7, 0.1, 4, inf, 1},
       "Sort.Std  ~ 7.00 ns * N (rms 10 %, furthest off, at N = 1, where one of the time and the "
       "curve is 0: fits no curve well)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Values and times stay empty, since the expected lines need only the name, the fit and the
    // flag.
    const FamilyFit family{"Sort.Std", EntryKind::Benchmark,         {}, {},
                           c.fit,      zorvik::model::PoorFit(c.fit)};
    EXPECT_EQ(zorvik::report::FamilyFitLine(family), c.line);
  }
}

}  // namespace
