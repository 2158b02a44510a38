// The sampling policies, with bodies that move the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/sampling.h"

namespace {

using zorvik::BenchmarkInfo;

// How long the body takes in the n-th sample (from 0), per call.
std::function<std::uint64_t(std::uint64_t)> sampleDuration;
std::uint64_t fixturesMade = 0;
std::uint64_t fixturesAlive = 0;
std::uint64_t mostAlive = 0;
std::uint64_t bodyCalls = 0;

class ScriptedFixture : public zorvik::TestFixture {
 public:
  ScriptedFixture() : sample(fixturesMade++) { mostAlive = std::max(mostAlive, ++fixturesAlive); }
  ~ScriptedFixture() override { --fixturesAlive; }
  ScriptedFixture(const ScriptedFixture&) = delete;
  ScriptedFixture& operator=(const ScriptedFixture&) = delete;

  // Outside the timed span: must not count.
  void SetUp() override { zorvik_test::AdvanceClock(999999); }

 protected:
  void UserBenchmark() override {
    ++bodyCalls;
    zorvik_test::AdvanceClock(sampleDuration(sample));
  }

 private:
  std::uint64_t sample;
};

struct SamplingCase {
  const char* what;
  std::uint64_t samples;
  std::uint64_t ops;
  std::function<std::uint64_t(std::uint64_t)> duration;
  std::uint64_t taken;
  std::uint64_t best;
  std::uint64_t total;
  const char* output;
};

const SamplingCase kCases[] = {
    {"fixed 1", 1, 1, [](std::uint64_t) -> std::uint64_t { return 500; }, 1, 500, 500, ""},
    {"fixed 60", 60, 2, [](std::uint64_t n) { return 100 - n; }, 60, 2 * 41,
     2 * (100 * 60 - 59 * 60 / 2), ""},
    {"minimum and sum", 3, 1,
     [](std::uint64_t n) -> std::uint64_t { return n == 0   ? 120
                                                   : n == 1 ? 100
                                                            : 110; }, 3, 100,
     330, ""},
    {"slow body still takes 30", 0, 1, [](std::uint64_t) -> std::uint64_t { return 2000000; }, 30,
     2000000, 60000000, "[   AUTO   ] G.N -- 30 samples, 1 operation per run.\n"},
    {"29 samples already over the second", 0, 1,
     [](std::uint64_t) -> std::uint64_t { return 40000; }, 30, 40000, 1200000,
     "[   AUTO   ] G.N -- 30 samples, 1 operation per run.\n"},
    {"exactly one second ends the loop", 0, 4, [](std::uint64_t) -> std::uint64_t { return 2500; },
     100, 10000, 1000000, "[   AUTO   ] G.N -- 100 samples, 4 ops per run.\n"},
    {"fast body stops after the sample that reaches the second", 0, 1,
     [](std::uint64_t) -> std::uint64_t { return 30001; }, 34, 30001, 34 * 30001,
     "[   AUTO   ] G.N -- 34 samples, 1 operation per run.\n"},
    {"varying times keep the best", 0, 1, [](std::uint64_t n) { return 50000 + (n % 7) * 1000; },
     30, 50000, 30 * 50000 + (4 * 21 + 1) * 1000,
     "[   AUTO   ] G.N -- 30 samples, 1 operation per run.\n"},
};

TEST(CollectSamples, FollowsTheFixedAndAutomaticPolicies) {
  for (const SamplingCase& c : kCases) {
    SCOPED_TRACE(c.what);
    sampleDuration = c.duration;
    fixturesMade = 0;
    mostAlive = 0;
    bodyCalls = 0;
    const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
    const auto info = std::make_shared<BenchmarkInfo>("G", "N", c.samples, c.ops, factory);
    const zorvik_test::CaptureStdout capture;
    zorvik::runner::CollectSamples(info);

    EXPECT_EQ(fixturesMade, c.taken);
    EXPECT_EQ(mostAlive, 1U);  // a fresh fixture per sample, released after it
    EXPECT_EQ(fixturesAlive, 0U);
    EXPECT_EQ(bodyCalls, c.taken * c.ops);
    EXPECT_EQ(info->getSamples(), c.samples == 0 ? c.taken : c.samples);
    EXPECT_EQ(info->getRunTime(), c.best);
    EXPECT_EQ(info->getTotalRunTime(), c.total);
    EXPECT_EQ(capture.text(), c.output);
  }
}

TEST(CollectSamples, ContinuesFromTheRecordsPresentValues) {
  sampleDuration = [](std::uint64_t n) -> std::uint64_t { return n < 30 ? 50000 : 10; };
  fixturesMade = 0;
  const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
  const auto info = std::make_shared<BenchmarkInfo>("G", "N", 0, 1, factory);
  const zorvik_test::CaptureStdout capture;
  zorvik::runner::CollectSamples(info);
  zorvik::runner::CollectSamples(info);  // now a fixed count of 30
  EXPECT_EQ(fixturesMade, 60U);
  EXPECT_EQ(info->getSamples(), 30U);
  EXPECT_EQ(info->getRunTime(), 10U);
  EXPECT_EQ(info->getTotalRunTime(), 30U * 50000 + 30U * 10);
  EXPECT_EQ(capture.text(), "[   AUTO   ] G.N -- 30 samples, 1 operation per run.\n");
}

}  // namespace
