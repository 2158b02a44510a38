// A signal during a run, as the run driver sees it (the stop flag that the
// handlers set), with the manual clock: no calibration trial and no sample
// starts after it, and the outputs hold what was taken.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>

#include "manual_clock.h"
#include "model/analysis.h"
#include "reporting/console_reporter.h"
#include "reporting/json_report.h"
#include "running/run_guard.h"
#include "running/runner.h"
#include "zorvik/zorvik.h"

namespace {

std::atomic<int> stop{0};
std::uint64_t calibrationCalls = 0;
std::uint64_t fixedCalls = 0;
std::uint64_t automaticCalls = 0;

}  // namespace

// The signal comes during the first calibration trial.
DECLARE_BENCHMARK(Stop, Calibrating, 5, zorvik::kAutoOps) {
  ++calibrationCalls;
  stop = 2;
  zorvik_test::AdvanceClock(1);
}
// The signal comes during the tenth of 40 samples.
DECLARE_BENCHMARK(Stop, Fixed, 40, 1) {
  if (++fixedCalls == 10) {
    stop = 15;
  }
  zorvik_test::AdvanceClock(1);
}

// The signal comes during the third sample of automatic sampling.
DECLARE_BENCHMARK(Stop, Automatic, 0, 1) {
  if (++automaticCalls == 3) {
    stop = 15;
  }
  zorvik_test::AdvanceClock(1);
}

namespace {

struct Interrupted {
  std::string report;
  std::string json;
};

Interrupted RunUntilTheSignal(const char* name) {
  stop = 0;
  calibrationCalls = 0;
  fixedCalls = 0;
  automaticCalls = 0;
  const zorvik::runner::RunGuard guard("the test");
  zorvik::runner::RunConfig config;
  config.stop = &stop;
  config.selected = [name](const zorvik::BenchmarkInfo& info) { return info.getShort() == name; };
  std::ostringstream report;
  zorvik::report::ConsoleReporter reporter(report, zorvik::ColorMode::Never, false);
  const zorvik::model::RunResults results = zorvik::runner::RunStages(config, reporter);
  std::ostringstream json;
  zorvik::report::WriteJson(json, results, zorvik::model::Analyze(results));
  return {report.str(), json.str()};
}

TEST(Interrupt, NoSampleStartsAfterASignalDuringCalibration) {
  const Interrupted run = RunUntilTheSignal("Stop.Calibrating");
  EXPECT_EQ(calibrationCalls, 1U);  // one trial of one call, then nothing
  EXPECT_EQ(run.report.find("[ RUN      ] Stop.Calibrating"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("[  SKIPPED ] Stop.Calibrating: interrupted by signal 2\n"),
            std::string::npos)
      << run.report;
  EXPECT_NE(run.report.find("Interrupted by signal 2.  0 tests complete."), std::string::npos);
  EXPECT_NE(run.json.find("\"samples\": 0,"), std::string::npos) << run.json;
  EXPECT_NE(run.json.find("\"skip_message\": \"interrupted by signal 2\""), std::string::npos);
}

TEST(Interrupt, AnEntryKeepsTheSamplesItTook) {
  struct Case {
    const char* entry;
    const std::uint64_t* calls;
    std::uint64_t taken;
  };
  const Case cases[] = {{"Stop.Fixed", &fixedCalls, 10}, {"Stop.Automatic", &automaticCalls, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const Interrupted run = RunUntilTheSignal(c.entry);
    EXPECT_EQ(*c.calls, c.taken);
    EXPECT_NE(
        run.report.find("[  SKIPPED ] " + std::string(c.entry) + ": interrupted by signal 15\n"),
        std::string::npos)
        << run.report;
    EXPECT_NE(run.json.find("\"samples\": " + std::to_string(c.taken) + ","), std::string::npos)
        << run.json;
    EXPECT_NE(run.json.find("\"skipped\": true,"), std::string::npos) << run.json;
    EXPECT_NE(run.json.find("\"zorvik_interrupted_by_signal\": 15,"), std::string::npos);
    EXPECT_EQ(run.json.find("error_occurred"), std::string::npos);
  }
}

}  // namespace
