// The ratios of a benchmark to its baseline, on small results whose figures
// are known.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "model/baseline_comparison.h"
#include "model/entry_result.h"

namespace {

using zorvik::model::EntryResult;

// A result of `calls` calls per sample with these samples, in nanoseconds,
// and the processes they came from (none: one process).
EntryResult Result(std::uint64_t calls, std::vector<std::uint64_t> samples,
                   std::vector<std::size_t> processes = {}) {
  EntryResult result;
  result.callsPerSample = calls;
  result.sampleNanoseconds = std::move(samples);
  result.sampleProcesses = std::move(processes);
  result.baselineUnit = zorvik::model::BestMicroseconds(result);
  return result;
}

TEST(CompareOneAfterAnother, WholeSamplesUnlessZorvikChoseTheCalls) {
  // Best samples of 100 us for 10 calls and 300 us for 20 calls: 3 times the
  // sample, 1.5 times the call.
  const EntryResult baseline = Result(10, {100000, 120000, 140000});
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    EntryResult benchmark = Result(20, {300000, 360000, 420000});
    zorvik::model::CompareOneAfterAnother(baseline, benchmark, chosen);
    EXPECT_EQ(benchmark.perCallRatio, 1.5);
    EXPECT_EQ(benchmark.baselineRatio, chosen ? 1.5 : 3.0);
    // Medians per call: 18000 ns over 12000 ns; each spreads 20000 / 360000
    // and 2000 / 12000 by its median absolute deviation.
    EXPECT_DOUBLE_EQ(*benchmark.medianRatio, 1.5);
    EXPECT_DOUBLE_EQ(*benchmark.ratioSpread, 2.0 * (2000.0 / 12000.0));
    EXPECT_FALSE(benchmark.medianRatioInterval);
  }
}

TEST(CompareOverProcesses, CombinesTheRatioWithinEachProcess) {
  // The second process runs both entries slower; within each process the
  // benchmark takes 2 and 3 times the baseline, while the pooled medians
  // give 40 / 15.
  const EntryResult baseline = Result(1, {10, 10, 20, 20}, {0, 0, 1, 1});
  EntryResult benchmark = Result(1, {20, 20, 60, 60}, {0, 0, 1, 1});
  zorvik::model::CompareOneAfterAnother(baseline, benchmark, false);
  EXPECT_DOUBLE_EQ(*benchmark.medianRatio, 40.0 / 15.0);
  zorvik::model::CompareOverProcesses(baseline, benchmark);
  EXPECT_DOUBLE_EQ(*benchmark.medianRatio, 2.5);
  EXPECT_EQ(benchmark.medianRatioInterval, std::make_pair(2.0, 3.0));
  EXPECT_EQ(benchmark.medianRatioConfidence, 0.5);

  // One process has nothing to combine.
  EntryResult alone = Result(1, {20, 20});
  const EntryResult base = Result(1, {10, 10});
  zorvik::model::CompareOneAfterAnother(base, alone, false);
  zorvik::model::CompareOverProcesses(base, alone);
  EXPECT_EQ(alone.medianRatio, 2.0);
  EXPECT_FALSE(alone.medianRatioInterval);
}

TEST(CompareInRounds, TheEntryThatLeftFirstLearnsOfTheOthersSlowRounds) {
  // The benchmark left after 3 rounds, in which the baseline ran 3 times
  // slower than at its best, later. The ratio is of those 3 rounds.
  EntryResult baseline = Result(1, {30, 30, 30, 10, 10});
  EntryResult benchmark = Result(1, {20, 20, 20});
  zorvik::model::CompareInRounds(baseline, benchmark, 1);
  EXPECT_DOUBLE_EQ(*benchmark.perCallRatio, 20.0 / 30.0);
  EXPECT_EQ(benchmark.baselineRatio, benchmark.perCallRatio);
  ASSERT_TRUE(benchmark.perCallRatioInterval);
  EXPECT_DOUBLE_EQ(benchmark.perCallRatioInterval->first, 20.0 / 30.0);
  EXPECT_DOUBLE_EQ(*benchmark.medianRatio, 20.0 / 30.0);
  ASSERT_TRUE(benchmark.medianRatioInterval);
  EXPECT_FALSE(baseline.slowRounds);
  EXPECT_EQ(benchmark.slowRounds, 3.0);
  // The other way round, the baseline learns it.
  EntryResult early = Result(1, {10, 10, 10});
  EntryResult late = Result(1, {60, 60, 60, 20, 20});
  zorvik::model::CompareInRounds(early, late, 1);
  EXPECT_EQ(early.slowRounds, 3.0);
  EXPECT_FALSE(late.slowRounds);
  EXPECT_EQ(late.perCallRatio, 6.0);
}

}  // namespace
