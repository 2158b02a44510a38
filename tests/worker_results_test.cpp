// A worker's results read back as written, and a text cut short refused: the
// parent must never take half a worker's samples for all of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/run_results.h"
#include "running/worker_results.h"
#include "zorvik/benchmark_info.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::EntryState;
using zorvik::model::EntryKind;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;
using zorvik::runner::ReadWorkerResults;
using zorvik::runner::WorkerResults;
using zorvik::runner::WorkerResultsText;

// Builds the input for both tests: one entry that ran, with every sample list filled, and one that
// failed, with its lists left empty, so a single text covers both shapes.
RunResults TwoEntries() {
  RunResults results;
  results.callOverheadNs = 1.25;
  results.clockStepNs = 20.0;
  EntryResult ran;
  ran.state = EntryState::Ran;
  ran.callsPerSample = 1000;
  // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value; a reader going through a
  // signed type or a double would not bring it back exactly. The zero beside it must survive as a
  // sample too.
  ran.sampleNanoseconds = {18446744073709551615ULL, 0, 12345};
  ran.sampleCpuNanoseconds = {7, 0, 12000};
  ran.timeReported = true;
  EntryResult failed;
  failed.state = EntryState::Failed;
  // The message opens with digits and a colon and holds a line break, so a reader that splits on
  // either would cut it wrongly.
  failed.failure = "12:not a length\nand a second line";
  // A name that looks like the format's own pieces.
  results.entries.push_back({std::make_shared<BenchmarkInfo>("G", "N", 1, 1, nullptr),
                             EntryKind::Baseline, std::make_shared<const EntryResult>(ran)});
  results.entries.push_back({std::make_shared<BenchmarkInfo>("Group", "end", 1, 1, nullptr),
                             EntryKind::Benchmark, std::make_shared<const EntryResult>(failed)});
  return results;
}

TEST(WorkerResults, ReadBackAsWritten) {
  const RunResults written = TwoEntries();
  WorkerResults read;
  ASSERT_TRUE(ReadWorkerResults(WorkerResultsText(written), read));
  // Exact comparison works here because 1.25 and 20.0 have exact binary forms.
  EXPECT_EQ(read.callOverheadNs, 1.25);
  EXPECT_EQ(read.clockStepNs, 20.0);
  // ASSERT rather than EXPECT, since the lines below index entries 0 and 1 and must not run on a
  // shorter vector.
  ASSERT_EQ(read.entries.size(), 2U);
  EXPECT_EQ(read.entries[0].name, "G.N");
  EXPECT_EQ(read.entries[0].result.state, EntryState::Ran);
  EXPECT_EQ(read.entries[0].result.callsPerSample, 1000U);
  EXPECT_EQ(read.entries[0].result.sampleNanoseconds, written.entries[0].result->sampleNanoseconds);
  EXPECT_EQ(read.entries[0].result.sampleCpuNanoseconds,
            written.entries[0].result->sampleCpuNanoseconds);
  EXPECT_TRUE(read.entries[0].result.timeReported);
  // An entry without CPU times comes back without them.
  EXPECT_TRUE(read.entries[1].result.sampleCpuNanoseconds.empty());
  EXPECT_EQ(read.entries[1].name, "Group.end");
  EXPECT_EQ(read.entries[1].result.state, EntryState::Failed);
  EXPECT_EQ(read.entries[1].result.failure, "12:not a length\nand a second line");
}

TEST(WorkerResults, RefusesEveryTextCutShort) {
  const std::string text = WorkerResultsText(TwoEntries());
  WorkerResults read;
  // Tries each prefix from empty up to two characters short of the whole: a text of 100 characters
  // is cut to 0 through 98. Adding to size, rather than subtracting from text.size(), keeps the
  // unsigned arithmetic from wrapping on an empty text.
  for (std::size_t size = 0; size + 1 < text.size(); ++size) {
    SCOPED_TRACE(size);
    // Only the return value is checked; read is reused between rounds and its contents after a
    // refusal are not relied on.
    EXPECT_FALSE(ReadWorkerResults(text.substr(0, size), read));
  }
  EXPECT_FALSE(ReadWorkerResults("not a worker's results\n", read));
}

}  // namespace
