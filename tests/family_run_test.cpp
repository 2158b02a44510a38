// Parameterised declarations in a whole run: names, order, Arg() and pairing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/registry.h"
#include "model/selection.h"
#include "zorvik/zorvik.h"

namespace {

// Filled by Sized::SetUp for both Fill.Base and Fill.Vector, one entry a sample, whereas the list
// below is filled only by the body of Fill.Vector, one entry a call.
std::vector<std::int64_t> setUpArguments;
std::vector<std::int64_t> bodyArguments;

// Arg() is read in SetUp, before any call, and kept for the body.
class Sized : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    setUpArguments.push_back(Arg());
    size = Arg();
  }

 protected:
  std::int64_t size = 0;
};

// The value must not be negative: the cast to an unsigned type would turn -1 into an enormous step
// of the clock.
void Spend(std::int64_t microseconds) {
  zorvik_test::AdvanceClock(static_cast<std::uint64_t>(microseconds));
}

}  // namespace

// One sample of 10 calls each, so a best time is 10 times a call's cost:
//   Sort.Plain 1000; Sort.Insertion/8 80, /64 640; Sort.Shell/64 1280, /512 10240;
//   Sort.Std/8 40, /64 320, /512 2560, /4096 20480; Sort.Single 500.
DECLARE_BASELINE(Sort, Plain, 1, 10) { Spend(100); }
// Declared before Shell, which also has the value 64. That order decides which of the two
// Sort.Std/64 is compared with, so swapping the declarations changes the expected ratios.
DECLARE_BASELINE_P(Sort, Insertion, 1, 10, zorvik::Values(8, 64)) { Spend(Arg()); }
DECLARE_BASELINE_P(Sort, Shell, 1, 10, zorvik::Values(64, 512)) { Spend(2 * Arg()); }
// The range multiplies by 8 from 8 up to and including 4096, giving 8, 64, 512 and 4096. No
// baseline has 4096, which leaves that member to the group's first one.
DECLARE_BENCHMARK_P(Sort, Std, 1, 10, zorvik::Range(8, 4096, 8)) { Spend(Arg() / 2); }
DECLARE_BENCHMARK(Sort, Single, 1, 10) { Spend(50); }

// Two samples of three calls for each of 1, 2, 4 and 8.
DECLARE_BASELINE_PF(Fill, Base, Sized, 2, 3, zorvik::Values(2)) { Spend(size); }
DECLARE_BENCHMARK_PF(Fill, Vector, Sized, 2, 3, zorvik::Range(1, 8, 2)) {
  // Arg() is read again here, inside a call, while the time below uses the copy from SetUp, so
  // both ways of reading the value are exercised.
  bodyArguments.push_back(Arg());
  Spend(3 * size);
}

namespace {

std::vector<std::string> Names(const zorvik::BenchmarkRegistry::List& list) {
  std::vector<std::string> names;
  for (const auto& info : list) {
    names.push_back(info->getShort());
  }
  return names;
}

TEST(FamilyDeclarations, RegisterOneEntryPerValueInOrder) {
  // Nothing has to run first: the declarations above register their entries during static
  // initialisation, in the order in which they stand in the source.
  auto& registry = zorvik::BenchmarkRegistry::instance();
  EXPECT_EQ(Names(registry.copyBaselines()),
            (std::vector<std::string>{"Sort.Plain", "Sort.Insertion/8", "Sort.Insertion/64",
                                      "Sort.Shell/64", "Sort.Shell/512", "Fill.Base/2"}));
  EXPECT_EQ(Names(registry.copyTests()),
            (std::vector<std::string>{"Sort.Std/8", "Sort.Std/64", "Sort.Std/512", "Sort.Std/4096",
                                      "Sort.Single", "Fill.Vector/1", "Fill.Vector/2",
                                      "Fill.Vector/4", "Fill.Vector/8"}));
  // A family's declaration defines a list of handles in the order of its values, so index 2 is the
  // third value, 512. A plain declaration defines a single handle.
  const auto& family = ZorvikUserBenchmark_Sort_Std_handles;
  ASSERT_EQ(family.size(), 4U);
  EXPECT_EQ(family[2]->getTestName(), "Std/512");
  EXPECT_EQ(family[2]->getFamilyName(), "Std");
  EXPECT_EQ(family[2]->getArgument(), 512);
  // An entry outside a family has an empty argument rather than 0, which could be mistaken for a
  // real value.
  EXPECT_EQ(ZorvikUserBenchmark_Sort_Single_handle->getArgument(), std::nullopt);
}

// A filter that picks one member brings the baseline that it compares with.
TEST(FamilyDeclarations, SelectionBringsTheBaselineOfTheSameValue) {
  // The anchors and the escaped dot restrict the match to one entry. Sort.Shell/64 has the same
  // value but is not brought along, because Insertion/64 was registered earlier.
  const zorvik::model::Selection selection = zorvik::model::Select("^Sort\\.Std/64$");
  EXPECT_EQ(Names(selection.baselines), std::vector<std::string>{"Sort.Insertion/64"});
  EXPECT_EQ(Names(selection.benchmarks), std::vector<std::string>{"Sort.Std/64"});
  const zorvik::model::Selection fallback = zorvik::model::Select("^Sort\\.Std/4096$");
  EXPECT_EQ(Names(fallback.baselines), std::vector<std::string>{"Sort.Plain"});
}

TEST(FamilyRun, PairsEachValueWithItsBaselineAndReadsArg) {
  // The lists are global and grow with each run in this process, so they are emptied to leave only
  // what the run below adds.
  setUpArguments.clear();
  bodyArguments.clear();
  const zorvik_test::CaptureStdout capture;
  zorvik::Run(0, nullptr);
  const std::string report = capture.text();

  struct Case {
    const char* name;
    const char* ratio;  // the BASELINE line's figure
    const char* pairedWith;
  };
  // Each ratio is the entry's best sample time divided by that of its baseline. Sort.Std/4096
  // takes 20480 us against 1000 for Plain, giving 20.48; Fill.Vector/8 takes 3 calls of 24 us, 72
  // in all, against 3 calls of 2 us for Base/2, giving 12.
  const Case cases[] = {
      {"Sort.Std/8", "0.500000", "Insertion/8, the first for 8"},
      {"Sort.Std/64", "0.500000", "Insertion/64, registered before Shell/64"},
      {"Sort.Std/512", "0.250000", "Shell/512, the only one for 512"},
      {"Sort.Std/4096", "20.480000", "Plain, the group's first: none for 4096"},
      {"Sort.Single", "0.500000", "Plain, the group's first: not in a family"},
      {"Fill.Vector/2", "3.000000", "Base/2"},
      {"Fill.Vector/8", "12.000000", "Base/2, the group's first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " against " + c.pairedWith);
    EXPECT_NE(report.find(std::string("[ BASELINE ] ") + c.name + " " + c.ratio + "\n"),
              std::string::npos)
        << report;
  }
  // At N = 4 a call costs 3 * 4 = 12 us, so three calls take 36 us, and a million microseconds
  // over 12 is 83333.33 calls a second.
  EXPECT_NE(report.find("[ RUN      ] Fill.Vector/4 -- 2 samples, 3 ops per run.\n"
                        "[     DONE ] Fill.Vector/4  (0.000036 sec) [3 calls in 36 usec] "
                        "[12.000000 us/call] [83333.333333 calls/sec]\n"),
            std::string::npos)
      << report;

  // Each fixture is fresh: SetUp once a sample, the body three times a sample.
  EXPECT_EQ(setUpArguments, (std::vector<std::int64_t>{2, 2, 1, 1, 2, 2, 4, 4, 8, 8}));
  std::vector<std::int64_t> expectedBody;
  for (const std::int64_t value : {1, 2, 4, 8}) {
    // Two samples of three calls make six readings for each value, grouped by value because an
    // entry finishes before the next one starts.
    expectedBody.insert(expectedBody.end(), 6, value);
  }
  EXPECT_EQ(bodyArguments, expectedBody);
}

// The page's table and its group chart: the baselines that benchmarks compare
// with say so in the ratio column and beside their bar, each value's first and
// the group's first; Sort.Shell/64 is neither, as Sort.Insertion/64 came first.
TEST(FamilyRun, ThePageLabelsEveryBaselineThatIsCompared) {
  const std::string path = "family_run_test_page.html";
  zorvik::Options options;
  options.filter = "^Sort\\.";
  options.htmlPath = path;
  options.color = zorvik::ColorMode::Never;
  options.summary = false;
  {
    const zorvik_test::CaptureStdout capture;
    ASSERT_EQ(zorvik::Main(options), 0);
  }
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // The file is closed before it is removed, since Windows does not delete a file that is still
  // open this way. Both happen before the checks on the text, so a failed check leaves no page
  // behind.
  file.close();
  std::remove(path.c_str());
  const std::string page = text.str();
  // Collects the contents of the row's cells up to its closing tag and returns the sixth, the
  // ratio. A column added in front of it would need a new index here.
  const auto ratioCell = [&page](const std::string& name) {
    const std::size_t row = page.find("<tr data-entry=\"" + name + "\"");
    if (row == std::string::npos) {
      return std::string("no row");
    }
    const std::size_t end = page.find("</tr>", row);
    std::vector<std::string> cells;
    for (std::size_t at = page.find("<td", row); at < end; at = page.find("<td", at + 1)) {
      // Searching for the closing bracket skips any attributes of the cell, such as a class.
      const std::size_t open = page.find('>', at) + 1;
      cells.push_back(page.substr(open, page.find("</td>", open) - open));
    }
    return cells.size() > 5 ? cells[5] : std::string("no ratio cell");
  };
  // The chart's row names the entry by its short name, as the table does.
  const auto chartLabel = [&page](const std::string& name) {
    const std::size_t row = page.find("<g class=\"row\" data-entry=\"" + name + "\"");
    if (row == std::string::npos) {
      return std::string("no row");
    }
    const std::size_t end = page.find("</g>\n", row);
    const std::size_t label = page.find("class=\"ratio-label\"", row);
    // A label found past the end of this row belongs to a later one, and npos is larger than any
    // real position, so both cases mean that this row has no label.
    if (label > end) {
      return std::string();
    }
    const std::size_t open = page.find('>', label) + 1;
    return page.substr(open, page.find("</text>", open) - open);
  };
  // The same text is expected in the table and in the chart. Sort.Std/8 takes 40 us against 80 for
  // Insertion/8, shown as 0.500.
  const std::pair<const char*, const char*> cases[] = {
      {"Sort.Plain", "baseline"},        {"Sort.Insertion/8", "baseline"},
      {"Sort.Insertion/64", "baseline"}, {"Sort.Shell/64", ""},
      {"Sort.Shell/512", "baseline"},    {"Sort.Std/8", "0.500"},
  };
  for (const auto& [name, ratio] : cases) {
    EXPECT_EQ(ratioCell(name), ratio) << name;
    EXPECT_EQ(chartLabel(name), ratio) << name;
  }
  EXPECT_NE(
      page.find(
          "or in a family to the baseline of the same value, drawn from 1 on a logarithmic axis"),
      std::string::npos);
}

}  // namespace
