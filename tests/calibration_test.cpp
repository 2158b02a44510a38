// Calls per sample chosen by zorvik, with bodies that move the manual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/calibration.h"
#include "measuring/sampling.h"
#include "measuring/warm_up.h"
#include "zorvik/zorvik.h"

namespace {

// How long the k-th call (from 1) of a fixture takes.
std::uint64_t (*callCost)(std::uint64_t k) = [](std::uint64_t) -> std::uint64_t { return 1; };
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

// Trials as a run takes them: samples of the entry's sampler, fixtures numbered.
zorvik::measuring::Trial TrialsOf(zorvik::measuring::Sampler& sampler) {
  return [&sampler](std::uint64_t calls, std::uint64_t index) {
    return sampler.TakeSample(calls, index).nanoseconds;
  };
}

std::uint64_t Calibrated(const zorvik::BenchmarkInfo& entry, double target,
                         const std::atomic<int>* stop = nullptr) {
  zorvik::measuring::Sampler sampler(entry);
  return zorvik::measuring::CalibrateCallsPerSample(TrialsOf(sampler), target, stop);
}

std::uint64_t Corrected(const zorvik::BenchmarkInfo& entry, std::uint64_t calls, double target,
                        const std::atomic<int>* stop = nullptr) {
  zorvik::measuring::Sampler sampler(entry);
  return zorvik::measuring::CorrectCallsPerSample(TrialsOf(sampler), calls, target, stop);
}

TEST(CalibrateCallsPerSample, ScalesFromTheFirstTrialThatLastsLongEnough) {
  struct Case {
    const char* what;
    std::uint64_t (*cost)(std::uint64_t);
    double target;  // ns
    std::uint64_t callsPerSample;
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
    const zorvik::BenchmarkInfo entry("Cal", "Case", 1, zorvik::kAutoOps,
                                      std::make_shared<zorvik::GenericFactory<Costed>>());
    EXPECT_EQ(Calibrated(entry, c.target), c.callsPerSample);
    EXPECT_EQ(fixturesMade, c.trials);
    // The trials are not samples.
    EXPECT_TRUE(entry.getSampleTimes().empty());
    EXPECT_EQ(entry.getTotalRunTime(), 0U);
  }
}

// A signal during a trial (here the body's own) ends the calibration: the
// run is over, and a further trial would only keep it waiting.
TEST(CalibrateCallsPerSample, StartsNoTrialAfterASignal) {
  static std::atomic<int> stop{0};
  callCost = [](std::uint64_t) -> std::uint64_t {
    stop = 2;
    return 1;
  };
  fixturesMade = 0;
  const zorvik::BenchmarkInfo entry("Cal", "Stopped", 1, zorvik::kAutoOps,
                                    std::make_shared<zorvik::GenericFactory<Costed>>());
  (void)Calibrated(entry, 10000, &stop);
  EXPECT_EQ(fixturesMade, 1U);
}

// A body that is slow until it has made `trainedAfter` calls in all, over
// fresh fixtures, as one that learns its inputs during the trials.
std::uint64_t trainedAfter = 0;
std::uint64_t Learning(std::uint64_t) { return bodyCalls > trainedAfter ? 1 : 8; }

TEST(CorrectCallsPerSample, RescalesOnceWhenTheCheckTrialsMissTheTarget) {
  struct Case {
    const char* what;
    std::uint64_t (*cost)(std::uint64_t);
    std::uint64_t calls;
    std::uint64_t trainedAfter;
    std::uint64_t corrected;
    std::uint64_t trials;
  };
  const Case cases[] = {
      {"on target", [](std::uint64_t) -> std::uint64_t { return 1; }, 10000, 0, 10000, 5},
      // 7999 us and 12999 us: 30 % off at most, left as they are.
      {"just short", [](std::uint64_t) -> std::uint64_t { return 1; }, 7001, 0, 7001, 5},
      {"just long", [](std::uint64_t) -> std::uint64_t { return 1; }, 12999, 0, 12999, 5},
      {"short", [](std::uint64_t) -> std::uint64_t { return 1; }, 6000, 0, 10000, 5},
      // The first check trial is still slow (8000 us), the other four fast
      // (1000 us): their median rescales by 10.
      {"trained during the first check", Learning, 1000, 1000, 10000, 5},
      // Dearer calls as a fixture goes on: 200 calls last 20100 us; rescaled
      // once to 100 calls, which last 5050 us, and not again.
      {"each call dearer", [](std::uint64_t k) { return k; }, 200, 0, 100, 5},
      // One call of 20000 us: no fewer calls, and no further check trial.
      {"one call too long", [](std::uint64_t) -> std::uint64_t { return 20000; }, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    callCost = c.cost;
    trainedAfter = c.trainedAfter;
    fixturesMade = 0;
    bodyCalls = 0;
    const zorvik::BenchmarkInfo entry("Cal", "Check", 1, zorvik::kAutoOps,
                                      std::make_shared<zorvik::GenericFactory<Costed>>());
    EXPECT_EQ(Corrected(entry, c.calls, 1e7), c.corrected);
    EXPECT_EQ(fixturesMade, c.trials);
    EXPECT_TRUE(entry.getSampleTimes().empty());
    EXPECT_EQ(entry.getTotalRunTime(), 0U);
  }
}

TEST(CorrectCallsPerSample, StartsNoTrialAfterASignal) {
  static std::atomic<int> stop{2};
  callCost = [](std::uint64_t) -> std::uint64_t { return 1; };
  fixturesMade = 0;
  const zorvik::BenchmarkInfo entry("Cal", "Stopped", 1, zorvik::kAutoOps,
                                    std::make_shared<zorvik::GenericFactory<Costed>>());
  EXPECT_EQ(Corrected(entry, 5, 1e7, &stop), 5U);
  EXPECT_EQ(fixturesMade, 0U);
}

TEST(CalibrateCallsPerSample, EndsForABodyThatTakesNoTime) {
  callCost = [](std::uint64_t) -> std::uint64_t { return 0; };
  const zorvik::BenchmarkInfo entry("Cal", "Free", 1, zorvik::kAutoOps,
                                    std::make_shared<zorvik::GenericFactory<Costed>>());
  EXPECT_EQ(Calibrated(entry, 1e7), 100000000U);
}

}  // namespace

DECLARE_BASELINE(Cal, Base, 2, 10) { zorvik_test::AdvanceClock(5); }
DECLARE_BENCHMARK(Cal, Auto, 3, zorvik::kAutoOps) { zorvik_test::AdvanceClock(2); }
DECLARE_BENCHMARK_F(Cal, Learns, Costed, 5, zorvik::kAutoOps) { Costed::UserBenchmark(); }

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

// A body that learns its inputs during the calibration's trials: calibrated
// on 8 us a call, it then runs at 1 us a call. The check trials correct the
// calls before the samples, which all land within 30 % of the 10 ms target.
TEST(CalibratedRun, SamplesOfABodyThatLearnsDuringTheTrialsLandNearTheTarget) {
  callCost = Learning;
  bodyCalls = 0;
  // The trials of 1, 10, 100 and 250 calls: 2000 us, scaled to 1250 calls.
  trainedAfter = 361;
  zorvik::Options options;
  options.filter = "Cal\\.Learns";
  options.color = zorvik::ColorMode::Never;
  options.summary = false;
  const zorvik_test::CaptureStdout capture;
  EXPECT_EQ(zorvik::Main(options), 0);
  EXPECT_NE(capture.text().find("[ RUN      ] Cal.Learns -- 5 samples, 10000 ops per run.\n"),
            std::string::npos)
      << capture.text();
  const auto samples = ZorvikUserBenchmark_Cal_Learns_handle->getSampleTimes();
  ASSERT_EQ(samples.size(), 5U);
  for (const std::uint64_t sample : samples) {
    EXPECT_GE(sample, 7000U);
    EXPECT_LE(sample, 13000U);
  }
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
    const zorvik::BenchmarkInfo entry("G", "N", 0, c.ops,
                                      std::make_shared<zorvik::GenericFactory<Costed>>());
    zorvik::measuring::Sampler sampler(entry);
    zorvik::measuring::WarmUp(entry, sampler, c.microseconds * 1000.0);
    EXPECT_EQ(fixturesMade, c.fixtures);
    // Two readings a run, and one more at each test of the time.
    EXPECT_EQ(zorvik_test::ClockReadings() - before, 3 * c.fixtures + 2);
    EXPECT_TRUE(entry.getSampleTimes().empty());
    EXPECT_EQ(entry.getTotalRunTime(), 0U);
    EXPECT_EQ(bodyCalls, c.calls);
  }
}

}  // namespace
