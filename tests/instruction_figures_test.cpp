// An entry's counts per call as the outputs show them: the medians, the
// estimated cycles of each sample, the JSON's runs and the summary's rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/instruction_figures.h"
#include "model/run_results.h"
#include "reporting/instruction_summary.h"
#include "zorvik/benchmark_info.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;

// Three samples of 10 calls whose levels' medians (L1 200, LL 0, RAM 0)
// cost 200 cycles, while the samples' own estimates are 450, 300 and 300:
// the cycles are each sample's, then their median.
EntryResult CacheCounted() {
  EntryResult result;
  result.callsPerSample = 10;
  result.sampleNanoseconds = {1000, 1000, 1000};
  result.sampleInstructions = {150, 170, 160};
  result.firstSampleInstructions = 900;
  result.loopInstructionsPerCall = 2.5;
  result.sampleL1Hits = {100, 300, 200};
  result.sampleLlHits = {0, 0, 20};
  result.sampleRamHits = {10, 0, 0};
  return result;
}

RunResults RunOf(const std::vector<EntryResult>& results) {
  RunResults run;
  int index = 0;
  for (const EntryResult& result : results) {
    run.entries.push_back(
        {std::make_shared<BenchmarkInfo>("G", "E" + std::to_string(index++), 1, 1, nullptr),
         zorvik::model::EntryKind::Benchmark, std::make_shared<const EntryResult>(result)});
  }
  return run;
}

TEST(InstructionFigures, CachePerCall) {
  const auto figures = zorvik::model::InstructionsOf(CacheCounted());
  ASSERT_TRUE(figures);
  EXPECT_DOUBLE_EQ(figures->perCall, 16.0);
  EXPECT_DOUBLE_EQ(figures->smallest, 15.0);
  EXPECT_DOUBLE_EQ(figures->largest, 17.0);
  EXPECT_FALSE(figures->agree());
  ASSERT_TRUE(figures->cache);
  EXPECT_DOUBLE_EQ(figures->cache->l1Hits, 20.0);
  EXPECT_DOUBLE_EQ(figures->cache->llHits, 0.0);
  EXPECT_DOUBLE_EQ(figures->cache->ramHits, 0.0);
  EXPECT_DOUBLE_EQ(figures->cache->estimatedCycles, 30.0);

  // Without the cache counts of every sample there are no cache figures.
  EntryResult partial = CacheCounted();
  partial.sampleRamHits.pop_back();
  const auto instructionsOnly = zorvik::model::InstructionsOf(partial);
  ASSERT_TRUE(instructionsOnly);
  EXPECT_FALSE(instructionsOnly->cache);
}

// The JSON's runs: each the mean over its share of the samples, per call.
TEST(InstructionFigures, CountsOfRuns) {
  using Counts = std::map<std::string, std::vector<double>>;
  const Counts one = zorvik::model::CountsOfRuns(CacheCounted(), 1);
  EXPECT_EQ(one, (Counts{{"estimated_cycles", {35.0}},
                         {"instructions", {16.0}},
                         {"l1_hits", {20.0}},
                         {"ll_hits", {20.0 / 30.0}},
                         {"ram_hits", {10.0 / 30.0}}}));
  const Counts three = zorvik::model::CountsOfRuns(CacheCounted(), 3);
  EXPECT_EQ(three.at("estimated_cycles"), (std::vector<double>{45.0, 30.0, 30.0}));
  EXPECT_EQ(three.at("ram_hits"), (std::vector<double>{1.0, 0.0, 0.0}));

  EntryResult instructions = CacheCounted();
  instructions.sampleL1Hits.clear();
  instructions.sampleLlHits.clear();
  instructions.sampleRamHits.clear();
  EXPECT_EQ(zorvik::model::CountsOfRuns(instructions, 1), (Counts{{"instructions", {16.0}}}));
  EXPECT_TRUE(zorvik::model::CountsOfRuns(EntryResult(), 1).empty());
}

// Counted on two threads: 2 samples, thread 0 counting 60 and 80, thread 1
// 100 and 100 of 10 calls; the entry's count is their sum.
TEST(InstructionFigures, ThreadByThread) {
  EntryResult result;
  result.callsPerSample = 10;
  result.sampleNanoseconds = {1000, 1000};
  result.sampleInstructions = {160, 180};
  result.sampleThreadInstructions = {60, 100, 80, 100};
  const auto figures = zorvik::model::InstructionsOf(result);
  ASSERT_TRUE(figures);
  EXPECT_DOUBLE_EQ(figures->perCall, 17.0);
  EXPECT_EQ(figures->threadPerCall, (std::vector<double>{7.0, 10.0}));
  using Counts = std::map<std::string, std::vector<double>>;
  EXPECT_EQ(zorvik::model::CountsOfRuns(result, 2),
            (Counts{{"instructions", {16.0, 18.0}},
                    {"instructions_thread_0", {6.0, 8.0}},
                    {"instructions_thread_1", {10.0, 10.0}}}));
  // A thread count missing for a sample leaves the threads out, not shifted.
  result.sampleThreadInstructions.pop_back();
  EXPECT_TRUE(zorvik::model::InstructionsOf(result)->threadPerCall.empty());
  EXPECT_EQ(zorvik::model::CountsOfRuns(result, 1).size(), 1U);

  result.sampleThreadInstructions = {60, 100, 80, 100};
  using Rows = std::vector<std::vector<std::string>>;
  EntryResult single = result;
  single.sampleThreadInstructions.clear();
  EXPECT_EQ(zorvik::report::InstructionRows(RunOf({result, single})),
            (Rows{{"entry", "samples", "instructions", "per thread", "first sample", "loop"},
                  {"G.E0 !", "2", "17.000", "7.000 / 10.000", "-", "-"},
                  {"G.E1 !", "2", "17.000", "-", "-", "-"}}));
}

// The cache columns appear only when the run simulated the caches, and sit
// between the instructions and the first sample.
TEST(InstructionFigures, SummaryRows) {
  EntryResult instructions = CacheCounted();
  instructions.sampleL1Hits.clear();
  instructions.sampleLlHits.clear();
  instructions.sampleRamHits.clear();
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(zorvik::report::InstructionRows(RunOf({instructions})),
            (Rows{{"entry", "samples", "instructions", "first sample", "loop"},
                  {"G.E0 !", "3", "16.000", "90.000", "2.500"}}));
  EntryResult same = CacheCounted();
  same.sampleInstructions = {160, 160, 160};
  EXPECT_EQ(
      zorvik::report::InstructionRows(RunOf({CacheCounted(), EntryResult(), same})),
      (Rows{{"entry", "samples", "instructions", "L1 hits", "LL hits", "RAM hits", "est. cycles",
             "first sample", "loop"},
            {"G.E0 !", "3", "16.000", "20.000", "0.000", "0.000", "30.000", "90.000", "2.500"},
            {"G.E2  ", "3", "16.000", "20.000", "0.000", "0.000", "30.000", "90.000", "2.500"}}));
}

// The Markdown table renders only with a delimiter cell under each heading.
TEST(InstructionFigures, MarkdownTable) {
  std::ostringstream out;
  zorvik::report::WriteInstructionMarkdown(out, RunOf({CacheCounted()}));
  const std::string text = out.str();
  EXPECT_NE(
      text.find("\n| entry | samples | instructions | L1 hits | LL hits | RAM hits | "
                "est. cycles | first sample | loop |\n"
                "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n"
                "| G.E0 ! | 3 | 16.000 | 20.000 | 0.000 | 0.000 | 30.000 | 90.000 | 2.500 |\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\n- G.E0: its 3 samples counted 15.000 to 17.000 instructions per call"),
            std::string::npos)
      << text;
}

}  // namespace
