// The processes' samples joined into one run, fed straight from their
// results: the same stages, lines, comparisons, figures and warnings as a run
// in one process, with no body called again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "manual_clock.h"
#include "model/analysis.h"
#include "model/record_access.h"
#include "model/selection.h"
#include "reporting/console_reporter.h"
#include "reporting/json_report.h"
#include "running/run_guard.h"
#include "running/runner.h"
#include "running/worker_processes.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik::EntryState;
using zorvik::model::EntryResult;
using zorvik::runner::WorkerEntry;
using zorvik::runner::WorkerResults;

int bodyCalls = 0;

// Throughput, a counter and a label, and a SetUp that costs far more than
// the calls it sets up.
class Figured : public zorvik::TestFixture {
 public:
  void SetUp() override {
    SetBytesPerCall(64);
    SetItemsPerCall(2);
    SetLabel("joined");
    hits = &Counter("hits");
    zorvik_test::AdvanceClock(50000);
  }

 protected:
  double* hits = nullptr;
};

}  // namespace

DECLARE_BASELINE_F(Joined, Base, Figured, 0, 10) {
  ++bodyCalls;
  *hits += 3;
  zorvik_test::AdvanceClock(100);
}
DECLARE_BENCHMARK(Joined, Twice, 4, 10) {
  ++bodyCalls;
  zorvik_test::AdvanceClock(200);
}
DECLARE_BENCHMARK(Joined, Broken, 2, 10) {
  ++bodyCalls;
  throw std::runtime_error("broken");
}

namespace {

struct Finished {
  std::string report;
  zorvik::model::RunResults results;
  nlohmann::json json;
};

// A run of every entry; with `recorded`, from those results instead of the
// bodies.
Finished RunAll(std::map<const zorvik::BenchmarkInfo*, EntryResult>* recorded,
                const std::atomic<int>* stop = nullptr, bool interleave = false) {
  const zorvik::runner::RunGuard guard("the test");
  zorvik::runner::RunConfig config;
  config.policy.minSamples = 4;
  config.policy.minNanoseconds = 1e6;
  config.catchFailures = true;
  config.recorded = recorded;
  config.stop = stop;
  config.interleave = interleave;
  config.seed = 7;
  std::ostringstream report;
  zorvik::report::ConsoleReporter reporter(report, zorvik::ColorMode::Never, false);
  Finished run{"", zorvik::runner::RunStages(config, reporter), {}};
  run.report = report.str();
  std::ostringstream json;
  zorvik::report::WriteJson(json, run.results, zorvik::model::Analyze(run.results));
  run.json = nlohmann::json::parse(json.str());
  return run;
}

// What each process gives: one run's entries; the second process chose
// twice the calls per sample for Joined.Twice and took twice the time.
std::vector<WorkerResults> TwoProcessesOf(const zorvik::model::RunResults& results) {
  std::vector<WorkerResults> processes(2);
  for (const zorvik::model::RunEntry& entry : results.entries) {
    EntryResult result = *entry.result;
    processes[0].entries.push_back({entry.record->getShort(), result});
    if (entry.record->getShort() == "Joined.Twice") {
      result.callsPerSample *= 2;
      for (std::vector<std::uint64_t>* samples :
           {&result.sampleNanoseconds, &result.sampleCpuNanoseconds}) {
        for (std::uint64_t& sample : *samples) {
          sample *= 2;
        }
      }
    }
    processes[1].entries.push_back({entry.record->getShort(), result});
  }
  return processes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each run's keys, and each run's user figures, by run name.
std::map<std::string, std::set<std::string>> KeysOf(const nlohmann::json& json) {
  std::map<std::string, std::set<std::string>> keys;
  for (const auto& run : json["benchmarks"]) {
    for (const auto& item : run.items()) {
      keys[run["name"].get<std::string>()].insert(item.key());
    }
  }
  return keys;
}

std::vector<zorvik::model::WarningKind> WarningsOf(const zorvik::model::RunResults& results,
                                                   const std::string& name) {
  std::vector<zorvik::model::WarningKind> kinds;
  for (const zorvik::model::EntryFigures& figures : zorvik::model::Analyze(results).figures) {
    if (figures.entry.record->getShort() == name) {
      for (const zorvik::model::Warning& warning : figures.warnings) {
        kinds.push_back(warning.kind);
      }
    }
  }
  return kinds;
}

const EntryResult& ResultNamed(const zorvik::model::RunResults& results, const std::string& name) {
  for (const zorvik::model::RunEntry& entry : results.entries) {
    if (entry.record->getShort() == name) {
      return *entry.result;
    }
  }
  throw std::logic_error("no entry " + name);
}

TEST(WorkerProcesses, TwoProcessesReportAsOneProcessDoes) {
  const Finished one = RunAll(nullptr);
  const int calls = bodyCalls;
  const zorvik::model::Selection selection = zorvik::model::Select("");
  std::map<const zorvik::BenchmarkInfo*, EntryResult> combined =
      zorvik::runner::CombinedResults(selection, TwoProcessesOf(one.results), false, 0);
  const Finished two = RunAll(&combined);
  EXPECT_EQ(bodyCalls, calls);
  EXPECT_TRUE(combined.empty());  // every entry took its recorded result

  // The same lines, but for the samples that the AUTO line counts and the
  // process that the failure names.
  std::string expected =
      Replaced(one.report, "Joined.Base -- 4 samples", "Joined.Base -- 8 samples");
  expected = Replaced(expected, "Joined.Broken: broken", "Joined.Broken: process 1: broken");
  EXPECT_EQ(two.report, expected);
  EXPECT_NE(two.report.find("[ BASELINE ] Joined.Twice 2.000000\n"), std::string::npos);

  // Each process's samples, scaled to the first's calls per sample.
  const EntryResult& base = ResultNamed(two.results, "Joined.Base");
  EXPECT_EQ(base.sampleProcesses, (std::vector<std::size_t>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(base.wallNanoseconds, 2 * ResultNamed(one.results, "Joined.Base").wallNanoseconds);
  const EntryResult& twice = ResultNamed(two.results, "Joined.Twice");
  EXPECT_EQ(twice.callsPerSample, 10U);
  EXPECT_EQ(twice.sampleNanoseconds, (std::vector<std::uint64_t>(8, 2000000)));
  // The ratio within each process, combined over the two.
  EXPECT_EQ(twice.medianRatio, 2.0);
  EXPECT_EQ(twice.medianRatioInterval, std::make_pair(2.0, 2.0));
  // The record holds the run's own result.
  EXPECT_EQ(zorvik::model::ResultOf(*selection.baselines.front()),
            two.results.entries.front().result);

  // The JSON has the same keys and the same user figures; besides them only
  // the samples' processes and the interval of the ratio over processes. The
  // summary has the same warnings.
  std::map<std::string, std::set<std::string>> keys = KeysOf(two.json);
  EXPECT_TRUE(keys["Joined.Twice_min"].count("median_ratio_low") != 0);
  for (auto& run : keys) {
    for (const char* extra :
         {"process_index", "median_ratio_low", "median_ratio_high", "median_ratio_confidence"}) {
      run.second.erase(extra);
    }
  }
  EXPECT_EQ(keys, KeysOf(one.json));
  for (const auto& run : two.json["benchmarks"]) {
    if (run["name"] == "Joined.Base_median") {
      EXPECT_EQ(run["label"], "joined");
      EXPECT_EQ(run["hits"], 3.0);
      EXPECT_EQ(run["bytes_per_second"], 64.0 * 1e9 / 100000.0);
      EXPECT_EQ(run["items_per_second"], 2.0 * 1e9 / 100000.0);
    }
  }
  for (const char* name : {"Joined.Base", "Joined.Twice", "Joined.Broken"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WarningsOf(two.results, name), WarningsOf(one.results, name));
  }
  const std::vector<zorvik::model::WarningKind> warned = WarningsOf(two.results, "Joined.Base");
  EXPECT_NE(std::find(warned.begin(), warned.end(), zorvik::model::WarningKind::UntimedCost),
            warned.end());
}

// Throughput and label come from the first process that gives them; the
// counters follow the samples, NaN for the samples of a process without one.
TEST(WorkerProcesses, CombinedResultsJoinEachProcesssFigures) {
  const zorvik::model::Selection selection = zorvik::model::Select("Joined.");
  std::vector<WorkerResults> processes(3);
  EntryResult first;
  first.state = EntryState::Ran;
  first.callsPerSample = 10;
  first.sampleNanoseconds = {1000, 1100};
  first.sampleCpuNanoseconds = {900, 1000};
  first.wallNanoseconds = 5000;
  first.user.itemsPerCall = 2.0;
  first.user.counters["hits"] = {zorvik::CounterKind::PerCall, {1.0, 2.0}};
  EntryResult second = first;
  second.callsPerSample = 20;
  second.sampleNanoseconds = {2400};
  second.sampleCpuNanoseconds = {};
  second.timeReported = true;
  second.cpuHoldsPauses = true;
  second.wallNanoseconds = 7000;
  second.user.bytesPerCall = 8.0;
  second.user.itemsPerCall = 3.0;
  second.user.label = "second";
  second.user.counters = {{"misses", {zorvik::CounterKind::PerSample, {5.0}}}};
  EntryResult failed;
  failed.state = EntryState::Failed;
  failed.failure = "broken";
  processes[0].entries = {{"Joined.Base", first}, {"Joined.Twice", failed}};
  // The second process gave no results; the third measured Base only.
  processes[2].entries = {{"Joined.Base", second}, {"Joined.Other", first}};

  for (const bool workerFailed : {false, true}) {
    SCOPED_TRACE(workerFailed);
    const std::map<const zorvik::BenchmarkInfo*, EntryResult> combined =
        zorvik::runner::CombinedResults(selection, processes, workerFailed, 0);
    const EntryResult& base = combined.at(selection.baselines.front().get());
    EXPECT_EQ(base.state, EntryState::Ran);
    EXPECT_EQ(base.samples, 3U);
    EXPECT_EQ(base.callsPerSample, 10U);
    EXPECT_EQ(base.sampleNanoseconds, (std::vector<std::uint64_t>{1000, 1100, 1200}));
    EXPECT_EQ(base.sampleProcesses, (std::vector<std::size_t>{0, 0, 2}));
    EXPECT_TRUE(base.sampleCpuNanoseconds.empty());  // the third process had none
    EXPECT_TRUE(base.timeReported);
    EXPECT_TRUE(base.cpuHoldsPauses);
    EXPECT_EQ(base.wallNanoseconds, 12000U);
    EXPECT_EQ(base.user.itemsPerCall, 2.0);
    EXPECT_EQ(base.user.bytesPerCall, 8.0);
    EXPECT_EQ(base.user.label, "second");
    ASSERT_EQ(base.user.counters.size(), 2U);
    const std::vector<double>& hits = base.user.counters.at("hits").values;
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_EQ(hits[0], 1.0);
    EXPECT_EQ(hits[1], 2.0);
    EXPECT_TRUE(std::isnan(hits[2]));
    const zorvik::model::CounterSeries& misses = base.user.counters.at("misses");
    EXPECT_EQ(misses.kind, zorvik::CounterKind::PerSample);
    ASSERT_EQ(misses.values.size(), 3U);
    EXPECT_TRUE(std::isnan(misses.values[0]) && std::isnan(misses.values[1]));
    EXPECT_EQ(misses.values[2], 5.0);

    // A failure names its process; an entry that no process mentioned fails
    // only when a worker failed.
    const auto twice = combined.find(ZorvikUserBenchmark_Joined_Twice_handle.get());
    ASSERT_NE(twice, combined.end());
    EXPECT_EQ(twice->second.state, EntryState::Failed);
    EXPECT_EQ(twice->second.failure, "process 1: broken");
    const auto broken = combined.find(ZorvikUserBenchmark_Joined_Broken_handle.get());
    EXPECT_EQ(broken != combined.end(), workerFailed);
    if (broken != combined.end()) {
      EXPECT_EQ(broken->second.failure, "no worker process gave results for it");
    }
  }
  // After a signal, what no process measured is left out, and the run skips it.
  const std::map<const zorvik::BenchmarkInfo*, EntryResult> combined =
      zorvik::runner::CombinedResults(selection, processes, true, 2);
  EXPECT_EQ(combined.count(ZorvikUserBenchmark_Joined_Broken_handle.get()), 0U);
}

// Switch counts follow the samples unscaled while every process gave them
// for each of its samples, and are dropped as soon as one did not.
TEST(WorkerProcesses, CombinedResultsJoinSwitchCountsOnlyWhenEveryProcessHasThem) {
  const zorvik::model::Selection selection = zorvik::model::Select("Joined.Base");
  EntryResult counted;
  counted.state = EntryState::Ran;
  counted.callsPerSample = 10;
  counted.sampleNanoseconds = {1000, 1100};
  counted.sampleInvoluntarySwitches = {0, 2};
  counted.sampleVoluntarySwitches = {1, 0};
  counted.sampleMigrations = {0, 1};
  EntryResult doubled = counted;
  doubled.callsPerSample = 20;
  doubled.sampleNanoseconds = {2400};
  doubled.sampleInvoluntarySwitches = {3};
  doubled.sampleVoluntarySwitches = {4};
  doubled.sampleMigrations = {5};
  EntryResult uncounted = doubled;
  uncounted.sampleMigrations.clear();

  struct Case {
    const char* name;
    EntryResult second;
    std::vector<std::uint64_t> involuntary, voluntary, migrations;
  };
  const Case cases[] = {
      {"both counted", doubled, {0, 2, 3}, {1, 0, 4}, {0, 1, 5}},
      {"second without migrations", uncounted, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WorkerResults> processes(2);
    processes[0].entries = {{"Joined.Base", counted}};
    processes[1].entries = {{"Joined.Base", c.second}};
    const EntryResult base = zorvik::runner::CombinedResults(selection, processes, false, 0)
                                 .at(selection.baselines.front().get());
    EXPECT_EQ(base.sampleNanoseconds, (std::vector<std::uint64_t>{1000, 1100, 1200}));
    EXPECT_EQ(base.sampleInvoluntarySwitches, c.involuntary);
    EXPECT_EQ(base.sampleVoluntarySwitches, c.voluntary);
    EXPECT_EQ(base.sampleMigrations, c.migrations);
  }
}

// Sampled in rounds, the processes' run shows the rounds' banner with its
// seed; a signal that came while the processes ran stops none of the stages
// and ends the report.
TEST(WorkerProcesses, TheRoundsBannerAndTheSignalAsOneProcessShowsThem) {
  const Finished one = RunAll(nullptr, nullptr, true);
  std::map<const zorvik::BenchmarkInfo*, EntryResult> combined = zorvik::runner::CombinedResults(
      zorvik::model::Select(""), TwoProcessesOf(one.results), false, 2);
  const std::atomic<int> stop{2};
  const int calls = bodyCalls;
  const Finished two = RunAll(&combined, &stop, true);
  EXPECT_EQ(bodyCalls, calls);
  EXPECT_NE(two.report.find("[ STAGE    ] Benchmarking in rounds: each group's benchmarks with "
                            "their baselines, one sample each per round (seed 7)\n"),
            std::string::npos)
      << two.report;
  EXPECT_EQ(two.report.find("Baselining"), std::string::npos) << two.report;
  EXPECT_NE(two.report.find("[ STAGE    ] Interrupted by signal 2.  2 tests complete.\n"),
            std::string::npos)
      << two.report;
  EXPECT_EQ(two.results.signal, 2);
  EXPECT_EQ(two.results.roundSeed, 7U);
  EXPECT_EQ(ResultNamed(two.results, "Joined.Twice").medianRatio, 2.0);
}

}  // namespace
