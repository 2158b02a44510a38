// A counted run's CSV and page: the counts in their own columns, bars of
// counts in place of the time charts, the counts' table.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/entry_figures.h"
#include "model/run_results.h"
#include "reporting/csv_results.h"
#include "reporting/html_report.h"
#include "zorvik/benchmark_info.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moves on by one character after each match, so overlapping matches count as well: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Three samples of 10 calls: instructions 15, 17 and 16 per call; L1 hits
// 10, 30, 20; LL hits 0, 0, 2; RAM hits 1, 0, 0; estimated cycles 45, 30, 30.
EntryResult CacheCounted() {
  // The sample counts are totals over 10 calls, so 150 becomes 15 per call; the loop's own 2.5 is
  // not taken off in the figures expected below. The estimated cycles follow from L1 + 5 * LL + 35
  // * RAM: 10 + 35 = 45, then 30, then 20 + 10 = 30.
  EntryResult result;
  result.state = zorvik::EntryState::Ran;
  result.samples = 3;
  result.callsPerSample = 10;
  result.sampleNanoseconds = {90000, 110000, 100000};
  result.sampleCpuNanoseconds = {90000, 110000, 100000};
  result.sampleInstructions = {150, 170, 160};
  result.firstSampleInstructions = 900;
  result.loopInstructionsPerCall = 2.5;
  result.sampleL1Hits = {100, 300, 200};
  result.sampleLlHits = {0, 0, 20};
  result.sampleRamHits = {10, 0, 0};
  return result;
}

EntryResult Failed() {
  EntryResult result;
  result.state = zorvik::EntryState::Failed;
  result.failure = "broken";
  return result;
}

// Names the entries G.E0, G.E1 and so on by their position, which the tests use to find their
// rows. The null last argument is enough because the entries are only printed here, not run.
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

// Works on its own copy and keeps the instructions, which gives a run counted without cache
// simulation.
EntryResult WithoutCache(EntryResult result) {
  result.sampleL1Hits.clear();
  result.sampleLlHits.clear();
  result.sampleRamHits.clear();
  return result;
}

std::string Csv(const RunResults& run) {
  std::ostringstream out;
  zorvik::report::WriteCsv(out, zorvik::model::FiguresOf(run), zorvik::TimeUnit::Nanoseconds);
  return out.str();
}

// Searches for the start behind a line break, so it matches only at the beginning of a line and
// cannot find the first one, the heading. Returns an empty string if no line matches.
std::string Line(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  if (at == std::string::npos) {
    return "";
  }
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// Steps back over one comma per field: two fields of "a,b,c" are "b,c". A line needs more fields
// than asked for, or the result is empty, and a comma inside a quoted field would count as a
// separator.
std::string Ending(const std::string& line, std::size_t fields) {
  std::size_t at = line.size();
  for (std::size_t field = 0; field < fields && at != std::string::npos; ++field) {
    at = line.rfind(',', at - 1);
  }
  return at == std::string::npos ? "" : line.substr(at + 1);
}

TEST(CountedCsv, CountsInTheirOwnColumns) {
  const std::string cache = Csv(RunOf({CacheCounted(), Failed()}));
  const std::string heading = cache.substr(0, cache.find('\n'));
  EXPECT_EQ(Ending(heading, 6), "warnings,instructions,l1_hits,ll_hits,ram_hits,estimated_cycles");
  EXPECT_EQ(Ending(Line(cache, "G.E0_median,"), 5), "16,20,0,0,30") << cache;
  // The LL hits per call are 0, 0 and 2, so their median is 0 and their mean 0.667. The cycles 45,
  // 30 and 30 have the median 30 and the mean 35.
  EXPECT_EQ(Ending(Line(cache, "G.E0_mean,"), 5), "16,20,0.6666666666666666,0.3333333333333333,35")
      << cache;
  // The min row holds the smallest run's counts, each apart.
  EXPECT_EQ(Ending(Line(cache, "G.E0_min,"), 5), "15,10,0,0,30") << cache;
  // A failed entry's row has its count cells, empty.
  EXPECT_EQ(Line(cache, "G.E1_min,"),
            "G.E1_min,0,,,,,,,true,broken,min,G,benchmark,failed,0,0,,,,,,,,,,")
      << cache;

  // The columns depend on what the run holds: without cache hits only the instructions are added,
  // and without counts, as in the last case, the heading ends at the warnings.
  const std::string instructions = Csv(RunOf({WithoutCache(CacheCounted())}));
  EXPECT_EQ(Ending(instructions.substr(0, instructions.find('\n')), 2), "warnings,instructions");
  EXPECT_EQ(Ending(Line(instructions, "G.E0_median,"), 1), "16");

  const std::string timed = Csv(RunOf({Failed()}));
  EXPECT_EQ(Ending(timed.substr(0, timed.find('\n')), 1), "warnings");
}

std::string Page(const RunResults& run) {
  std::ostringstream out;
  zorvik::report::WriteHtml(out, run, zorvik::model::FiguresOf(run), {});
  return out.str();
}

TEST(CountedPage, BarsOfCountsInPlaceOfTimes) {
  const std::string cache = Page(RunOf({CacheCounted(), Failed()}));
  EXPECT_EQ(Count(cache, "group-chart"), 0U);
  EXPECT_EQ(Count(cache, "<svg class=\"chart count-chart\""), 1U);
  // The closing quote keeps this pattern from matching the "count cycles" bars, which are counted
  // separately. One bar of each kind for two entries means that the failed entry has none.
  EXPECT_EQ(Count(cache, "<rect class=\"count\""), 1U);
  EXPECT_EQ(Count(cache, "<rect class=\"count cycles\""), 1U);
  EXPECT_NE(cache.find("data-entry=\"G.E1\" data-state=\"uncounted\""), std::string::npos);
  EXPECT_NE(cache.find("G.E0: 16.0 instructions per call, 30.0 estimated cycles per call"),
            std::string::npos);
  EXPECT_NE(cache.find("<th>est. cycles</th>"), std::string::npos);
  // The table shows medians to three decimals, in the order instructions, L1, LL, RAM and cycles.
  EXPECT_NE(cache.find("<td>16.000</td><td>20.000</td><td>0.000</td><td>0.000</td><td>30.000</td>"),
            std::string::npos);
  EXPECT_NE(cache.find("per call (times measured under valgrind)</h2>"), std::string::npos);

  const std::string instructions = Page(RunOf({WithoutCache(CacheCounted())}));
  EXPECT_EQ(Count(instructions, "<rect class=\"count\""), 1U);
  EXPECT_EQ(Count(instructions, "<rect class=\"count cycles\""), 0U);
  EXPECT_EQ(Count(instructions, "est. cycles"), 0U);

  // A run without any counts keeps the time chart, even if its only entry failed, and does not
  // mention valgrind.
  const std::string timed = Page(RunOf({Failed()}));
  EXPECT_EQ(Count(timed, "count-chart"), 0U);
  EXPECT_EQ(Count(timed, "group-chart"), 1U);
  EXPECT_EQ(Count(timed, "valgrind"), 0U);
}

}  // namespace
