// Sample collection when making a fixture, SetUp, the body or TearDown throws:
// the exception passes through unchanged and the record keeps what the earlier
// samples stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/sampling.h"

namespace {

using zorvik::BenchmarkInfo;

enum class Step { MakeFixture, SetUp, Body, TearDown };

// What a failing step throws: no standard exception, so nothing on the way can
// catch it as one and raise another.
struct Fault {
  Step step;
  std::uint64_t sample;
};

constexpr std::uint64_t kOps = 2;
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Which step fails, and in which sample (from 0).
Step failingStep = Step::Body;
std::uint64_t failingSample = kNever;
std::uint64_t fixturesMade = 0;
std::uint64_t fixturesAlive = 0;

// Sample n takes 300, 400, 200, 300, 400, ... microseconds over its kOps calls.
std::uint64_t PerCall(std::uint64_t sample) { return 100 + 50 * ((sample + 1) % 3); }

class ScriptedFixture : public zorvik::TestFixture {
 public:
  explicit ScriptedFixture(std::uint64_t n) : sample(n) { ++fixturesAlive; }
  ~ScriptedFixture() override { --fixturesAlive; }
  ScriptedFixture(const ScriptedFixture&) = delete;
  ScriptedFixture& operator=(const ScriptedFixture&) = delete;

  void SetUp() override { FailAt(Step::SetUp); }
  void TearDown() override { FailAt(Step::TearDown); }

 protected:
  void UserBenchmark() override {
    zorvik_test::AdvanceClock(PerCall(sample));
    if (++calls == kOps) {
      FailAt(Step::Body);  // in the last call, after its time has passed
    }
  }

 private:
  void FailAt(Step step) const {
    if (step == failingStep && sample == failingSample) {
      throw Fault{step, sample};
    }
  }

  std::uint64_t sample;
  std::uint64_t calls = 0;
};

class ScriptedFactory : public zorvik::Factory {
 public:
  [[nodiscard]] std::shared_ptr<zorvik::TestFixture> MakeFixture() override {
    const std::uint64_t n = fixturesMade++;
    if (failingStep == Step::MakeFixture && n == failingSample) {
      throw Fault{Step::MakeFixture, n};
    }
    return std::make_shared<ScriptedFixture>(n);
  }
};

struct FailureCase {
  const char* what;
  std::uint64_t samples;  // 0 samples automatically
  Step step;
  std::uint64_t failingSample;
  // The record afterwards.
  std::uint64_t samplesAfter;
  std::uint64_t best;
  std::uint64_t total;
};

constexpr std::uint64_t kUnset = std::numeric_limits<std::uint64_t>::max();

const FailureCase kCases[] = {
    {"fixed, body in the third sample", 5, Step::Body, 2, 5, 300, 700},
    {"fixed, SetUp in the first sample", 5, Step::SetUp, 0, 5, kUnset, 0},
    {"fixed, TearDown in the second sample", 5, Step::TearDown, 1, 5, 300, 300},
    {"fixed, making the fourth fixture", 5, Step::MakeFixture, 3, 5, 200, 900},
    // The automatic count is raised before each sample, so it counts the one
    // that failed.
    {"automatic, body in the third sample", 0, Step::Body, 2, 3, 300, 700},
    {"automatic, SetUp in the fifth sample", 0, Step::SetUp, 4, 5, 200, 1200},
    {"automatic, TearDown in the first sample", 0, Step::TearDown, 0, 1, kUnset, 0},
    {"automatic, making the second fixture", 0, Step::MakeFixture, 1, 2, 300, 300},
};

TEST(CollectSamples, PassesAFailureThroughAndKeepsEarlierSamples) {
  for (const FailureCase& c : kCases) {
    SCOPED_TRACE(c.what);
    failingStep = c.step;
    failingSample = c.failingSample;
    fixturesMade = 0;
    const std::shared_ptr<zorvik::Factory> factory = std::make_shared<ScriptedFactory>();
    const auto info = std::make_shared<BenchmarkInfo>("G", "N", c.samples, kOps, factory);
    const zorvik_test::CaptureStdout capture;

    try {
      zorvik::measuring::CollectSamples(info);
      ADD_FAILURE() << "the failure did not leave CollectSamples";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.step, c.step);
      EXPECT_EQ(fault.sample, c.failingSample);
    }

    EXPECT_EQ(info->getSamples(), c.samplesAfter);
    EXPECT_EQ(info->getRunTime(), c.best);
    EXPECT_EQ(info->getTotalRunTime(), c.total);
    EXPECT_EQ(fixturesMade, c.failingSample + 1);  // no sample after the failing one
    // The fixture, the sampling callable's share of the record and the
    // temporary factory pointer were all released on the way out.
    EXPECT_EQ(fixturesAlive, 0U);
    EXPECT_EQ(info.use_count(), 1);
    EXPECT_EQ(factory.use_count(), 2);  // this test's and the record's
    EXPECT_EQ(capture.text(), "");      // no AUTO line for an unfinished collection
  }
}

}  // namespace
