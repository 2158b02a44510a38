// The process's CPU time as the system reads it: all threads' work counts,
// in nanoseconds, and waiting does not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/cpu_time.h"

namespace {

using zorvik::platform::ProcessCpuNanoseconds;

// Unit checks, not timing claims: whatever else the machine runs, a sleeping
// process uses little CPU time, and the CPU time of two busy threads grows
// by their work, which no thread does faster than the wall clock runs.
TEST(ProcessCpuNanoseconds, GrowsWithEveryThreadsWorkAndNotWithWaiting) {
  const std::uint64_t beforeSleep = ProcessCpuNanoseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LT(ProcessCpuNanoseconds() - beforeSleep, 50000000U);

  // Two threads spin until the process has used 40 ms of CPU time more: in
  // nanoseconds that takes at least about 20 ms of wall time, and a reader
  // that counted microseconds would never get there.
  constexpr std::uint64_t kWork = 40000000;
  const std::uint64_t start = ProcessCpuNanoseconds();
  const std::uint64_t wallStart = zorvik::NowNanoseconds();
  std::atomic<bool> done{false};
  const auto spin = [&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done.load()) {
      if (ProcessCpuNanoseconds() - start >= kWork || std::chrono::steady_clock::now() > giveUp) {
        done = true;
      }
    }
  };
  std::thread other(spin);
  spin();
  other.join();
  const std::uint64_t used = ProcessCpuNanoseconds() - start;
  const std::uint64_t wall = zorvik::NowNanoseconds() - wallStart;
  EXPECT_GE(used, kWork);
  // Windows counts in ticks of up to 15.6 ms; two threads may run on one core.
  EXPECT_GE(wall, kWork / 2 - 16000000U);
  EXPECT_LT(wall, 20000000000U);
}

}  // namespace
