// A controllable clock that test executables link in place of the real one.
#ifndef ZORVIK_TESTS_MANUAL_CLOCK_H
#define ZORVIK_TESTS_MANUAL_CLOCK_H

#include <cstdint>

namespace zorvik_test {

// The clock stands still until a test moves it; bodies advance it to simulate
// how long they take.
void AdvanceClock(std::uint64_t microseconds);
void AdvanceClockNanoseconds(std::uint64_t nanoseconds);
[[nodiscard]] std::uint64_t ClockReadings();

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_MANUAL_CLOCK_H
