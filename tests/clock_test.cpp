// The real clock: monotonic, counting nanoseconds, finer than a microsecond.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "measuring/clock_step.h"
#include "platform/clock.h"

namespace {

TEST(NowNanoseconds, NeverGoesBackwards) {
  std::uint64_t previous = zorvik::NowNanoseconds();
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t now = zorvik::NowNanoseconds();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(NowNanoseconds, CountsNanoseconds) {
  // A unit check, not a timing claim: 50 ms must read as at least 50000000
  // and far less than a thousand times that.
  const std::uint64_t start = zorvik::NowNanoseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::uint64_t elapsed = zorvik::NowNanoseconds() - start;
  EXPECT_GE(elapsed, 50000000U);
  EXPECT_LT(elapsed, 5000000000U);
  // The microseconds are the same reading, rounded down.
  const std::uint64_t nanoseconds = zorvik::NowNanoseconds();
  const std::uint64_t microseconds = zorvik::NowMicroseconds();
  EXPECT_GE(microseconds, nanoseconds / 1000U);
}

// A clock that dropped its nanoseconds would step by whole microseconds, and
// the resolution warning would then hold every sample to that step.
TEST(MeasureClockStepNs, FindsAStepFinerThanAMicrosecond) {
  const double step = zorvik::measuring::MeasureClockStepNs();
  EXPECT_GT(step, 0.0);
  EXPECT_LT(step, 1000.0);
}

}  // namespace
