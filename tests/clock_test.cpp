// The real microsecond clock: monotonic, and counting microseconds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "measuring/clock.h"

namespace {

TEST(NowMicroseconds, NeverGoesBackwards) {
  std::uint64_t previous = zorvik::NowMicroseconds();
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t now = zorvik::NowMicroseconds();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(NowMicroseconds, CountsMicroseconds) {
  // A unit check, not a timing claim: 50 ms must read as at least 50000 and
  // far less than the 50000000 that nanoseconds would give.
  const std::uint64_t start = zorvik::NowMicroseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::uint64_t elapsed = zorvik::NowMicroseconds() - start;
  EXPECT_GE(elapsed, 50000U);
  EXPECT_LT(elapsed, 5000000U);
}

}  // namespace
