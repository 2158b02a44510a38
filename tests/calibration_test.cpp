// Calls per sample chosen by zorvik, with bodies that move the manual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/calibration.h"
#include "measuring/warm_up.h"
#include "zorvik/zorvik.h"

namespace {

// How long the k-th call (from 1) of a fixture takes.
std::uint64_t (*callCost)(std::uint64_t k) = nullptr;
std::uint64_t fixturesMade = 0;
std::uint64_t bodyCalls = 0;

class Costed : public zorvik::TestFixture {
 public:
  Costed() { ++fixturesMade; }

 protected:
  void UserBenchmark() override {
    ++bodyCalls;
    zorvik_test::AdvanceClock(callCost(++calls));
  }

 private:
  std::uint64_t calls = 0;
};

TEST(CalibrateOps, ScalesFromTheFirstTrialThatLastsLongEnough) {
  struct Case {
    const char* what;
    std::uint64_t (*cost)(std::uint64_t);
    double target;  // ns
    std::uint64_t ops;
    std::uint64_t trials;
  };
  const Case cases[] = {
      // 1, 10, 100 and 1000 calls: 1000 us is a tenth of the target.
      {"1 us a call", [](std::uint64_t) -> std::uint64_t { return 1; }, 1e7, 10000, 4},
      // 1, 10, 100 calls; then 2000 / 300 times more: 667 calls in 2001 us.
      {"3 us a call", [](std::uint64_t) -> std::uint64_t { return 3; }, 1e7, 3333, 4},
      {"slower than the target", [](std::uint64_t) -> std::uint64_t { return 20000; }, 1e7, 1, 1},
      {"as slow as the target", [](std::uint64_t) -> std::uint64_t { return 10000; }, 1e7, 1, 1},
      // The k-th call costs k us: 1, 10 (55 us), 100 (5050 us) calls.
      {"each call dearer", [](std::uint64_t k) { return k; }, 1e7, 198, 3},
      {"a short target", [](std::uint64_t) -> std::uint64_t { return 1; }, 1e5, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    callCost = c.cost;
    fixturesMade = 0;
    const zorvik::BenchmarkInfo info("Cal", "Case", 1, zorvik::kAutoOps,
                                     std::make_shared<zorvik::GenericFactory<Costed>>());
    EXPECT_EQ(zorvik::measuring::CalibrateOps(info, c.target), c.ops);
    EXPECT_EQ(fixturesMade, c.trials);
    // The trials are not samples.
    EXPECT_TRUE(info.getSampleTimes().empty());
    EXPECT_EQ(info.getTotalRunTime(), 0U);
  }
}

// A signal during a trial (here the body's own) ends the calibration: the
// run is over, and a further trial would only keep it waiting.
TEST(CalibrateOps, StartsNoTrialAfterASignal) {
  static std::atomic<int> stop{0};
  callCost = [](std::uint64_t) -> std::uint64_t {
    stop = 2;
    return 1;
  };
  fixturesMade = 0;
  const zorvik::BenchmarkInfo info("Cal", "Stopped", 1, zorvik::kAutoOps,
                                   std::make_shared<zorvik::GenericFactory<Costed>>());
  (void)zorvik::measuring::CalibrateOps(info, 10000, &stop);
  EXPECT_EQ(fixturesMade, 1U);
}

TEST(CalibrateOps, EndsForABodyThatTakesNoTime) {
  callCost = [](std::uint64_t) -> std::uint64_t { return 0; };
  const zorvik::BenchmarkInfo info("Cal", "Free", 1, zorvik::kAutoOps,
                                   std::make_shared<zorvik::GenericFactory<Costed>>());
  EXPECT_EQ(zorvik::measuring::CalibrateOps(info, 1e7), 100000000U);
}

}  // namespace

DECLARE_BASELINE(Cal, Base, 2, 10) { zorvik_test::AdvanceClock(5); }
DECLARE_BENCHMARK(Cal, Auto, 3, zorvik::kAutoOps) { zorvik_test::AdvanceClock(2); }

namespace {

// The report shows the chosen calls, and the BASELINE line compares per call:
// 2 us against 5 us, where the samples (10000 us and 50 us) would give 200.
TEST(CalibratedRun, ShowsTheChosenCallsAndComparesPerCall) {
  const zorvik_test::CaptureStdout capture;
  zorvik::Run(0, nullptr);
  const std::string report = capture.text();
  EXPECT_NE(report.find("[ RUN      ] Cal.Auto -- 3 samples, 5000 ops per run.\n"
                        "[     DONE ] Cal.Auto  (0.010000 sec) [5000 calls in 10000 usec] "
                        "[2.000000 us/call] [500000.000000 calls/sec]\n"
                        "[ BASELINE ] Cal.Auto 0.400000\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(ZorvikUserBenchmark_Cal_Auto_handle->getSampleTimes().size(), 3U);
  EXPECT_EQ(ZorvikUserBenchmark_Cal_Auto_handle->getTotalRunTime(), 30000U);
}

// Main's --benchmark_min_time=7x: the calls per sample are given, not chosen.
TEST(Calibration, MainTakesGivenCallsPerSample) {
  zorvik::Options options;
  options.filter = "Cal\\.Auto";
  options.autoCallsPerSample = 7;
  options.color = zorvik::ColorMode::Never;
  options.summary = false;
  const zorvik_test::CaptureStdout capture;
  EXPECT_EQ(zorvik::Main(options), 0);
  const std::string report = capture.text();
  EXPECT_NE(report.find("[ RUN      ] Cal.Auto -- 3 samples, 7 ops per run.\n"
                        "[     DONE ] Cal.Auto  (0.000014 sec) [7 calls in 14 usec]"),
            std::string::npos)
      << report;
}

}  // namespace

namespace {

// The warm-up runs the body on fresh fixtures until its time has passed, each
// run of the entry's calls, or of 1, 2, 4 ... calls while kAutoOps has not
// chosen them; it records nothing.
TEST(WarmUp, RunsUntilItsTimeHasPassedAndRecordsNothing) {
  struct Case {
    const char* what;
    std::uint64_t ops;
    double microseconds;
    std::uint64_t calls;
    std::uint64_t fixtures;
  };
  const Case cases[] = {
      {"none", 3, 0.0, 0, 0},
      // Runs of 300 us: 900 us fall short of 1000, the fourth run passes them.
      {"fixed calls", 3, 1000.0, 12, 4},
      // 100 + 200 + 400 us fall short of 1000; 800 more pass them.
      {"calls not chosen yet", zorvik::kAutoOps, 1000.0, 15, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    callCost = [](std::uint64_t) -> std::uint64_t { return 100; };
    fixturesMade = 0;
    bodyCalls = 0;
    const std::uint64_t before = zorvik_test::ClockReadings();
    const zorvik::BenchmarkInfo info("G", "N", 0, c.ops,
                                     std::make_shared<zorvik::GenericFactory<Costed>>());
    zorvik::measuring::Sampler sampler(info);
    zorvik::measuring::WarmUp(info, sampler, c.microseconds * 1000.0);
    EXPECT_EQ(fixturesMade, c.fixtures);
    // Two readings a run, and one more at each test of the time.
    EXPECT_EQ(zorvik_test::ClockReadings() - before, 3 * c.fixtures + 2);
    EXPECT_TRUE(info.getSampleTimes().empty());
    EXPECT_EQ(info.getTotalRunTime(), 0U);
    EXPECT_EQ(bodyCalls, c.calls);
  }
}

}  // namespace
