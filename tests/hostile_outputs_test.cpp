// The outputs of runs whose names, labels and figures were made to mislead
// them: the JSON, the CSV and the console's summary, and the JSON read back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "json_run.h"
#include "model/analysis.h"
#include "model/entry_figures.h"
#include "model/measured_run.h"
#include "model/record_access.h"
#include "model/run_results.h"
#include "reporting/csv_results.h"
#include "reporting/json_report.h"
#include "reporting/report.h"
#include "reporting/results_reader.h"
#include "reporting/summary.h"
#include "zorvik/fixture.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;

// An entry of `group` and `name` declared with `ops` calls per sample, whose
// result `edit` makes from the record's fresh one.
zorvik::model::RunEntry Entry(const std::string& group, const std::string& name, std::uint64_t ops,
                              const std::function<void(EntryResult&)>& edit) {
  auto info = std::make_shared<BenchmarkInfo>(
      group, name, 2, ops, std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>());
  EntryResult result = *zorvik::model::ResultOf(*info);
  edit(result);
  auto published = std::make_shared<const EntryResult>(result);
  return {std::move(info), zorvik::model::EntryKind::Benchmark, std::move(published)};
}

// Two samples of 1 and 3 us of `ops` calls.
void Ran(EntryResult& result, std::uint64_t ops = 1) {
  result.state = zorvik::EntryState::Ran;
  result.callsPerSample = ops;
  result.sampleNanoseconds = {1000, 3000};
  result.samples = 2;
  result.wallNanoseconds = 4000;
}

std::string JsonText(const RunResults& results) {
  std::ostringstream text;
  zorvik::report::WriteJson(text, results, zorvik::model::Analyze(results));
  return text.str();
}

std::string CsvText(const RunResults& results) {
  std::ostringstream text;
  zorvik::report::WriteCsv(text, zorvik::model::FiguresOf(results), zorvik::TimeUnit::Nanoseconds);
  return text.str();
}

using zorvik_test::RunNamed;

TEST(CallsPerSample, AnEntryThatFailedBeforeItsCallsWereChosenWritesNone) {
  RunResults results;
  results.entries.push_back(Entry("G", "Auto", zorvik::kAutoOps, [](EntryResult& result) {
    result.state = zorvik::EntryState::Failed;
    result.failure = "thrown in SetUp";
  }));
  results.entries.push_back(Entry("G", "Fixed", 7, [](EntryResult& result) {
    result.state = zorvik::EntryState::Failed;
    result.failure = "thrown in SetUp";
  }));
  results.entries.push_back(
      Entry("G", "Chosen", zorvik::kAutoOps, [](EntryResult& result) { Ran(result, 40); }));
  const nlohmann::json json = nlohmann::json::parse(JsonText(results));
  EXPECT_EQ(RunNamed(json, "G.Auto_min")["calls_per_sample"], 0U);
  EXPECT_EQ(RunNamed(json, "G.Fixed_min")["calls_per_sample"], 7U);
  EXPECT_EQ(RunNamed(json, "G.Chosen_min")["calls_per_sample"], 40U);
  // samples, then calls_per_sample, among zorvik's columns.
  const std::string csv = CsvText(results);
  EXPECT_NE(csv.find("\nG.Auto_min,0,,,,,,,true,thrown in SetUp,min,G,benchmark,failed,2,0,"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\nG.Fixed_min,0,,,,,,,true,thrown in SetUp,min,G,benchmark,failed,2,7,"),
            std::string::npos)
      << csv;
}

// A counter's name in the JSON is escaped as a value is: one that tries to
// close its key and write real_time forges nothing, and even names that the
// declaration refuses leave the file valid JSON.
TEST(CounterNames, AreEscapedInTheJsonAsEveryKeyIs) {
  const std::vector<std::string> names = {"x\": 0, \"real_time\": 1, \"zz", "back\\slash",
                                          "line\nend", "na\xc3\xafve"};
  RunResults results;
  results.entries.push_back(Entry("G", "Forged", 1, [&names](EntryResult& result) {
    Ran(result);
    for (const std::string& name : names) {
      result.user.counters[name] = {zorvik::CounterKind::PerSample, {5.0, 7.0}};
    }
  }));
  const std::string text = JsonText(results);
  nlohmann::json json;
  ASSERT_NO_THROW(json = nlohmann::json::parse(text)) << text;
  for (const nlohmann::json& run : json["benchmarks"]) {
    SCOPED_TRACE(run["name"].get<std::string>());
    if (run["run_type"] == "iteration") {
      EXPECT_NE(run["real_time"], 1);
    }
    for (const std::string& name : names) {
      EXPECT_TRUE(run.contains(name)) << name;
    }
  }
  EXPECT_EQ(RunNamed(json, "G.Forged_min")["real_time"], 1000.0);
}

// Counter's refusals, reached from outside a body.
class Open : public zorvik::TestFixture {
 public:
  using zorvik::TestFixture::Counter;
};

// Every key that the JSON writes in an entry's runs, whatever the entry's
// fate and however many processes took its samples, is refused as a
// counter's name; only the counter's own name is not.
TEST(CounterNames, NoneIsAKeyThatTheJsonWrites) {
  RunResults results;
  results.entries.push_back(Entry("G", "Processes", 1, [](EntryResult& result) {
    Ran(result);
    result.sampleProcesses = {0, 1};
    result.timeReported = true;
    result.user.bytesPerCall = 8;
    result.user.itemsPerCall = 2;
    result.user.label = "label";
    result.user.counters["hits"] = {zorvik::CounterKind::PerCall, {1.0, 2.0}};
  }));
  results.entries.push_back(Entry("G", "Failed", 1, [](EntryResult& result) {
    result.state = zorvik::EntryState::Failed;
    result.failure = "thrown";
  }));
  results.entries.push_back(Entry(
      "G", "Skipped", 1, [](EntryResult& result) { result.state = zorvik::EntryState::Skipped; }));
  results.signal = 2;
  const nlohmann::json json = nlohmann::json::parse(JsonText(results));
  std::set<std::string> keys;
  for (const nlohmann::json& run : json["benchmarks"]) {
    for (const auto& field : run.items()) {
      keys.insert(field.key());
    }
  }
  ASSERT_EQ(keys.erase("hits"), 1U);
  for (const char* written : {"process_index", "error_message", "skip_message",
                              "time_reported_by_body", "no_time_reason", "bytes_per_second"}) {
    EXPECT_EQ(keys.count(written), 1U) << written;
  }
  for (const std::string& key : keys) {
    Open fixture;
    EXPECT_THROW((void)fixture.Counter(key), std::invalid_argument) << key;
  }
}

// A counter's column shows each entry's figure in that entry's kind, and
// says which kind where the entries' kinds differ.
TEST(CounterColumns, EachCellHasItsOwnEntrysKind) {
  using zorvik::CounterKind;
  RunResults results;
  const auto counting = [&results](const char* name, CounterKind kind, double value) {
    results.entries.push_back(Entry("G", name, 1, [kind, value](EntryResult& result) {
      Ran(result);
      result.user.counters["n"] = {kind, {value, value}};
      result.user.counters["calls"] = {CounterKind::PerCall, {3.0, 3.0}};
    }));
  };
  counting("Rate", CounterKind::PerSecond, 5000.0);
  counting("Count", CounterKind::PerSample, 7.0);
  counting("Share", CounterKind::PerCall, 0.5);
  const std::vector<zorvik::report::SummaryRow> rows =
      zorvik::report::SummaryRows(zorvik::model::FiguresOf(results), zorvik::TimeUnit::Automatic);
  ASSERT_EQ(rows.size(), 4U);
  const std::vector<std::string> heading(rows[0].end() - 2, rows[0].end());
  ASSERT_EQ(heading, (std::vector<std::string>{"calls", "n"}));
  struct Case {
    std::size_t row;
    const char* n;
  };
  for (const Case& c : {Case{1, "5.00 k/s"}, Case{2, "7.00 /sample"}, Case{3, "0.500 /call"}}) {
    SCOPED_TRACE(rows[c.row][0]);
    EXPECT_EQ(rows[c.row].back(), c.n);
    // A column of one kind needs no unit.
    EXPECT_EQ(rows[c.row][rows[c.row].size() - 2], "3.00");
  }
}

// Names with bytes that are not UTF-8, or with text that reads as their
// escapes, come back from the JSON as they were, so that a comparison with
// the program's own file finds every entry.
TEST(InvalidUtf8, NamesComeBackFromTheJsonAsTheyWere) {
  const std::vector<std::string> names = {"bad\xff",   "cut\xc3",       "latin\xe9t\xe9",
                                          "text\\xff", "both\\x5c\xfe", "caf\xc3\xa9"};
  RunResults results;
  for (const std::string& name : names) {
    results.entries.push_back(Entry("G", name, 1, [](EntryResult& result) { Ran(result); }));
  }
  const std::string text = JsonText(results);
  zorvik::model::MeasuredRun run;
  std::string error;
  ASSERT_TRUE(zorvik::report::ParseResults(text, "saved.json", run, error)) << error;
  std::vector<std::string> read;
  for (const zorvik::model::MeasuredEntry& entry : run) {
    read.push_back(entry.name);
    EXPECT_EQ(entry.nanoseconds.size(), 2U) << entry.name;
  }
  std::vector<std::string> expected;
  for (const std::string& name : names) {
    expected.push_back("G." + name);
  }
  EXPECT_EQ(read, expected);
  // The file itself is UTF-8, each bad byte spelt out.
  EXPECT_NE(text.find(R"("name": "G.bad\\xff")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("name": "G.text\\x5cxff")"), std::string::npos) << text;
}

// A spreadsheet takes a cell that starts with =, +, - or @ for a formula; the
// CSV starts each such text cell with a single quote, and writes control
// characters and bad bytes escaped, never raw.
TEST(CsvCells, FormulasAreQuotedAsTextAndControlsEscaped) {
  RunResults results;
  results.entries.push_back(Entry("=G", "N", 1, [](EntryResult& result) {
    Ran(result);
    result.user.label = "=HYPERLINK(\"http://x\",\"y\")";
  }));
  struct Case {
    const char* label;
    const char* cell;
  };
  const Case cases[] = {{"+1", "'+1"},
                        {"-1", "'-1"},
                        {"@SUM(A1)", "'@SUM(A1)"},
                        {"a\x1b[2Jb\xff", "a\\x1b[2Jb\\xff"},
                        {"two\nlines", "two\\x0alines"},
                        {"plain", "plain"}};
  for (const Case& c : cases) {
    results.entries.push_back(Entry("H", c.cell, 1, [&c](EntryResult& result) {
      result.state = zorvik::EntryState::Failed;
      result.failure = c.label;
      result.user.label = c.label;
    }));
  }
  const std::string csv = CsvText(results);
  EXPECT_EQ(csv.find('\x1b'), std::string::npos) << csv;
  EXPECT_EQ(csv.find('\xff'), std::string::npos) << csv;
  // The name, and further on the group.
  EXPECT_NE(csv.find("\n'=G.N_min,2,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",min,'=G,benchmark,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(R"csv(,"'=HYPERLINK(""http://x"",""y"")",false,)csv"), std::string::npos)
      << csv;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // The failure's message is a cell of its own.
    EXPECT_NE(csv.find(std::string(",true,") + c.cell + ",min,H,"), std::string::npos) << csv;
  }
  // One line a row: the heading, the five aggregates of =G.N, a row per failure.
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')),
            1 + 5 + std::size(cases));
}

// The summary escapes counters' names and labels as it does entries' names:
// a line end, ESC or a bad byte cannot break or forge its rows.
TEST(SummaryCells, CounterNamesAndLabelsAreEscaped) {
  RunResults results;
  results.entries.push_back(Entry("G", "N", 1, [](EntryResult& result) {
    Ran(result);
    result.user.counters["n\nx\x1b[8m\xff"] = {zorvik::CounterKind::PerSample, {1.0, 1.0}};
    result.user.label = "l\n  G.Forged  1  1 ns\x1b[2J\xff";
  }));
  std::ostringstream text;
  {
    const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
    zorvik::report::WriteSummary(out, results, zorvik::model::Analyze(results));
  }
  const std::string summary = text.str();
  EXPECT_EQ(summary.find('\x1b'), std::string::npos) << summary;
  EXPECT_EQ(summary.find('\xff'), std::string::npos) << summary;
  EXPECT_EQ(summary.find("\n  G.Forged"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  n\\x0ax\\x1b[8m\\xff  label\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  1.00  l\\x0a  G.Forged  1  1 ns\\x1b[2J\\xff\n"), std::string::npos)
      << summary;
}

}  // namespace
