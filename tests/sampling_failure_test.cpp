// Sample collection when making a fixture, SetUp, the body or TearDown throws:
// the exception passes through unchanged and the entry keeps what the earlier
// samples stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/sampling.h"
#include "scripted_fixture.h"

namespace {

using zorvik::BenchmarkInfo;

using zorvik_test::Fault;
using zorvik_test::Step;

constexpr std::uint64_t kOps = 2;

// Sample n takes 300, 400, 200, 300, 400, ... microseconds over its kOps
// calls; a failing body fails in its last call, after its time has passed.
zorvik_test::Script script;

struct FailureCase {
  const char* what;
  std::uint64_t samples;  // 0 samples automatically
  Step step;
  std::uint64_t failingSample;
  // The entry afterwards.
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
    script = {};
    script.perCall = [](std::uint64_t n) -> std::uint64_t { return 100 + 50 * ((n + 1) % 3); };
    script.failingStep = c.step;
    script.failingFixture = c.failingSample;
    script.failingCall = kOps;
    const std::shared_ptr<zorvik::Factory> factory =
        std::make_shared<zorvik_test::ScriptedFactory>(script);
    const auto entry = std::make_shared<BenchmarkInfo>("G", "N", c.samples, kOps, factory);
    const zorvik_test::CaptureStdout capture;

    try {
      zorvik::measuring::CollectSamples(entry);
      ADD_FAILURE() << "the failure did not leave CollectSamples";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.step, c.step);
      EXPECT_EQ(fault.fixture, c.failingSample);
    }

    EXPECT_EQ(entry->getSamples(), c.samplesAfter);
    EXPECT_EQ(entry->getRunTime(), c.best);
    EXPECT_EQ(entry->getTotalRunTime(), c.total);
    EXPECT_EQ(script.made, c.failingSample + 1);  // no sample after the failing one
    // The fixture, the collection and the temporary factory pointer were all
    // released on the way out.
    EXPECT_EQ(script.alive, 0U);
    EXPECT_EQ(entry.use_count(), 1);
    EXPECT_EQ(factory.use_count(), 2);  // this test's and the entry's
    EXPECT_EQ(capture.text(), "");      // no AUTO line for an unfinished collection
  }
}

}  // namespace
