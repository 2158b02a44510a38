// NowNanoseconds for test executables: moves only when a test advances it.
#include "manual_clock.h"

#include <atomic>

#include "measuring/clock.h"

namespace {

std::atomic<std::uint64_t> now{1000000};
std::atomic<std::uint64_t> readings{0};

}  // namespace

namespace zorvik_test {

void AdvanceClock(std::uint64_t microseconds) { now += microseconds * 1000U; }

void AdvanceClockNanoseconds(std::uint64_t nanoseconds) { now += nanoseconds; }

std::uint64_t ClockReadings() { return readings.load(); }

}  // namespace zorvik_test

namespace zorvik {

std::uint64_t NowNanoseconds() {
  ++readings;
  return now.load();
}

}  // namespace zorvik
