// NowNanoseconds and the CPU time for test executables: they move only when a
// test advances them.
#include "manual_clock.h"

#include <atomic>

#include "platform/clock.h"
#include "platform/cpu_time.h"

namespace {

std::atomic<std::uint64_t> now{1000000};
std::atomic<std::uint64_t> cpu{0};
std::atomic<std::uint64_t> readings{0};

}  // namespace

namespace zorvik_test {

void AdvanceClock(std::uint64_t microseconds) { AdvanceClockNanoseconds(microseconds * 1000U); }

void AdvanceClockNanoseconds(std::uint64_t nanoseconds) {
  now += nanoseconds;
  cpu += nanoseconds;
}

void AdvanceWallClockNanoseconds(std::uint64_t nanoseconds) { now += nanoseconds; }

std::uint64_t ClockReadings() { return readings.load(); }

}  // namespace zorvik_test

namespace zorvik {

std::uint64_t NowNanoseconds() {
  ++readings;
  return now.load();
}

std::uint64_t platform::ProcessCpuNanoseconds() noexcept { return cpu.load(); }

}  // namespace zorvik
