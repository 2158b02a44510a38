// What a fixture tells beside the time, in a whole run on the manual clock:
// the calls of the coming sample, throughput, counters of each kind, the
// label, and the names that counters cannot take.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "capture_stdout.h"
#include "json_run.h"
#include "manual_clock.h"
#include "model/analysis.h"
#include "model/entry_figures.h"
#include "reporting/csv_results.h"
#include "reporting/report.h"
#include "reporting/summary.h"
#include "running/recorded_results.h"
#include "zorvik/html_report.h"
#include "zorvik/json_results.h"
#include "zorvik/zorvik.h"

namespace {

void Spend(std::uint64_t microseconds) { zorvik_test::AdvanceClock(microseconds); }

// 4096 bytes and 2 items a call, set in the constructor and in SetUp.
class Copier : public zorvik::TestFixture {
 public:
  Copier() { SetBytesPerCall(4096); }
  void SetUp() override { SetItemsPerCall(2); }
};

// Each call adds 3 hits, 1 event and 2 to the total. The first sample's calls
// take 5 us, the second's 15 us.
int countedSamples = 0;
class Counted : public zorvik::TestFixture {
 public:
  void SetUp() override {
    hits = &Counter("hits");
    events = &Counter("events", zorvik::CounterKind::PerSecond);
    total = &Counter("total", zorvik::CounterKind::PerSample);
    SetLabel("fast path");
    callCost = countedSamples++ == 0 ? 5 : 15;
  }

 protected:
  double* hits = nullptr;
  double* events = nullptr;
  double* total = nullptr;
  std::uint64_t callCost = 0;
};

// What each SetUp was told, and the calls that followed it.
std::vector<std::pair<std::uint64_t, std::uint64_t>> announcedAndMade;
class Announced : public zorvik::TestFixture {
 public:
  void SetUp() override { announcedAndMade.emplace_back(CallsPerSample(), 0); }

 protected:
  static void Count() { ++announcedAndMade.back().second; }
};

// Counter's refusals, reached from outside a body.
class Open : public zorvik::TestFixture {
 public:
  using zorvik::TestFixture::Counter;
};

}  // namespace

DECLARE_BENCHMARK_F(Figures, Copy, Copier, 2, 4) { Spend(8); }
DECLARE_BENCHMARK_F(Figures, Count, Counted, 2, 10) {
  *hits += 3;
  *events += 1;
  *total += 2;
  Spend(callCost);
}
DECLARE_BENCHMARK_F(Calls, Fixed, Announced, 3, 7) {
  Count();
  Spend(1);
}
DECLARE_BENCHMARK_F(Calls, Chosen, Announced, 2, zorvik::kAutoOps) {
  Count();
  Spend(100);
}

namespace {

const std::string& Report() {
  static const std::string report = [] {
    const zorvik_test::CaptureStdout capture;
    zorvik::Run(0, nullptr);
    return capture.text();
  }();
  return report;
}

nlohmann::json Json() {
  (void)Report();
  std::ostringstream text;
  zorvik::WriteJsonResults(text);
  return nlohmann::json::parse(text.str());
}

using zorvik_test::RunNamed;

TEST(CallsPerSample, TellsSetUpTheCallsThatFollowAlsoWhenZorvikChoosesThem) {
  announcedAndMade.clear();
  (void)Report();
  // Calls.Fixed: 3 samples of 7; Calls.Chosen: the calibration's trials, then
  // 2 samples of the chosen calls.
  ASSERT_GE(announcedAndMade.size(), 6U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(announcedAndMade[i], std::make_pair(std::uint64_t{7}, std::uint64_t{7}));
  }
  for (const auto& pair : announcedAndMade) {
    EXPECT_EQ(pair.first, pair.second);
  }
  const std::uint64_t chosen = ZorvikUserBenchmark_Calls_Chosen_handle->getOps();
  EXPECT_EQ(chosen, 100U);  // 10 ms a sample at 100 us a call
  EXPECT_EQ(announcedAndMade.back().first, chosen);
  EXPECT_EQ(announcedAndMade[announcedAndMade.size() - 2].first, chosen);
  EXPECT_LT(announcedAndMade[3].first, chosen);  // the first trial
}

TEST(Throughput, BytesAndItemsPerSecondOnEveryRun) {
  const nlohmann::json json = Json();
  // 4 calls in 32 us: 125000 calls a second.
  for (const char* name :
       {"Figures.Copy", "Figures.Copy_mean", "Figures.Copy_median", "Figures.Copy_min"}) {
    SCOPED_TRACE(name);
    const nlohmann::json run = RunNamed(json, name);
    EXPECT_EQ(run["bytes_per_second"], 512000000.0);
    EXPECT_EQ(run["items_per_second"], 250000.0);
  }
  EXPECT_EQ(RunNamed(json, "Figures.Copy_stddev")["bytes_per_second"], 0.0);
}

TEST(Counters, EachKindOnEveryRunAsGoogleBenchmarkWritesThem) {
  const nlohmann::json json = Json();
  std::vector<nlohmann::json> samples;
  for (const nlohmann::json& run : json["benchmarks"]) {
    if (run["name"] == "Figures.Count" && run["run_type"] == "iteration") {
      samples.push_back(run);
    }
  }
  ASSERT_EQ(samples.size(), 2U);
  // 10 calls in 50 us, then in 150 us.
  EXPECT_EQ(samples[0]["hits"], 3.0);
  EXPECT_EQ(samples[0]["events"], 200000.0);
  EXPECT_EQ(samples[0]["total"], 20.0);
  EXPECT_EQ(samples[0]["label"], "fast path");
  EXPECT_EQ(samples[1]["hits"], 3.0);
  EXPECT_DOUBLE_EQ(samples[1]["events"].get<double>(), 10.0 / 150e-6);
  EXPECT_EQ(samples[1]["total"], 20.0);
  EXPECT_DOUBLE_EQ(RunNamed(json, "Figures.Count_mean")["events"].get<double>(),
                   (200000.0 + 10.0 / 150e-6) / 2.0);
  EXPECT_EQ(RunNamed(json, "Figures.Count_min")["events"], 200000.0);  // of the best sample
  EXPECT_EQ(RunNamed(json, "Figures.Count_min")["label"], "fast path");
  EXPECT_FALSE(RunNamed(json, "Figures.Copy_min").contains("hits"));
}

TEST(Counters, TheSummaryShowsEachFigureInHumanUnits) {
  (void)Report();
  const zorvik::model::RunResults results = zorvik::runner::RecordedResults();
  std::ostringstream text;
  {
    const zorvik::report::ReportStream out(text, zorvik::ColorMode::Never);
    zorvik::report::WriteSummary(out, results, zorvik::model::Analyze(results));
  }
  const std::string summary = text.str();
  const std::regex heading(
      "entry +samples +best +median +\\+/-MAD +best ratio +median ratio +bytes/s +events +hits "
      "+items/s +total  "
      "label\n");
  EXPECT_TRUE(std::regex_search(summary, heading)) << summary;
  // 512e6 B/s is 488 MiB/s; the events' median is that of 200 k/s and 66.7 k/s.
  EXPECT_TRUE(std::regex_search(summary, std::regex("Figures.Copy .* 488 MiB/s +250 k/s\n")))
      << summary;
  EXPECT_TRUE(
      std::regex_search(summary, std::regex("Figures.Count .* 133 k/s +3.00 +20.0  fast path\n")))
      << summary;
}

TEST(Counters, ThePageShowsEachFigureBesideTheEntrysTimes) {
  (void)Report();
  std::ostringstream page;
  zorvik::WriteHtmlReport(page);
  const std::string html = page.str();
  EXPECT_NE(
      html.find("<th>median ratio</th><th>bytes/s</th><th>events</th><th>hits</th><th>items/s</th>"
                "<th>total</th><th class=\"text\">label</th>"),
      std::string::npos);
  EXPECT_NE(html.find("<td>488 MiB/s</td><td></td><td></td><td>250 k/s</td><td></td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>133 k/s</td><td>3.00</td><td></td><td>20.0</td>"
                      "<td class=\"text\">fast path</td>"),
            std::string::npos);
}

TEST(Throughput, TheCsvFillsGoogleBenchmarksColumns) {
  (void)Report();
  const zorvik::model::RunResults results = zorvik::runner::RecordedResults();
  std::ostringstream csv;
  zorvik::report::WriteCsv(csv, zorvik::model::FiguresOf(results), zorvik::TimeUnit::Nanoseconds);
  // name, iterations, real_time, cpu_time, time_unit, bytes_per_second,
  // items_per_second, label, error_occurred
  EXPECT_NE(csv.str().find("\nFigures.Copy_median,2,8000,8000,ns,5.12e+08,250000,,false,"),
            std::string::npos)
      << csv.str();
  EXPECT_NE(csv.str().find("\nFigures.Count_min,2,5000,5000,ns,,,fast path,false,"),
            std::string::npos)
      << csv.str();
}

TEST(Counters, RefuseTheJsonsOwnKeysAnEmptyNameTextThatIsNotPrintableAndASecondKind) {
  std::set<std::string> keys;
  const nlohmann::json json = Json();
  for (const nlohmann::json& run : json["benchmarks"]) {
    for (const auto& field : run.items()) {
      keys.insert(field.key());
    }
  }
  for (const char* counter : {"hits", "events", "total"}) {
    ASSERT_EQ(keys.erase(counter), 1U);
  }
  ASSERT_TRUE(keys.count("real_time") != 0 && keys.count("bytes_per_second") != 0 &&
              keys.count("label") != 0 && keys.count("args") == 0);
  keys.insert({"", "args", "big_o", "rms", "error_message"});  // not written in this run
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    Open fixture;
    EXPECT_THROW((void)fixture.Counter(key), std::invalid_argument);
  }
  // Text that the outputs would have to change, or that could forge their
  // lines: control characters (C0, DEL, C1) and bytes that are not UTF-8.
  for (const char* name : {"a\nb", "\x1b[31mred", "tab\t", "del\x7f", "nel\xc2\x85", "latin\xff",
                           "cut\xc3", "surrogate\xed\xa0\x80", "long\xc0\xaf"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    Open fixture;
    EXPECT_THROW((void)fixture.Counter(name), std::invalid_argument);
  }
  Open fixture;
  // Quotes and other printable text are escaped by the JSON, not refused.
  for (const char* name :
       {"na\xc3\xafve", "x\": 0, \"real_time\": 1, \"zz", "a\\b", "\xe2\x82\xac"}) {
    EXPECT_NO_THROW((void)fixture.Counter(name)) << name;
  }
  fixture.Counter("misses") += 2;
  EXPECT_EQ(fixture.Counter("misses"), 2.0);
  EXPECT_THROW((void)fixture.Counter("misses", zorvik::CounterKind::PerSecond),
               std::invalid_argument);
}

}  // namespace
