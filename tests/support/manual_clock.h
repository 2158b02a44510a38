// A controllable clock that test executables link in place of the real one.
#ifndef ZORVIK_TESTS_MANUAL_CLOCK_H
#define ZORVIK_TESTS_MANUAL_CLOCK_H

#include <cstdint>

namespace zorvik_test {

// The clock stands still until a test moves it; bodies advance it to simulate
// how long they take. The process's CPU time moves with it, as for a body that
// computes, unless a body advances the wall clock alone, as one that waits.
void AdvanceClock(std::uint64_t microseconds);
void AdvanceClockNanoseconds(std::uint64_t nanoseconds);
void AdvanceWallClockNanoseconds(std::uint64_t nanoseconds);
[[nodiscard]] std::uint64_t ClockReadings();

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_MANUAL_CLOCK_H
