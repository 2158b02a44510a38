// A fixture's timed calls, in the clock's nanoseconds.
#ifndef ZORVIK_SRC_MEASURING_TIMED_CALLS_H
#define ZORVIK_SRC_MEASURING_TIMED_CALLS_H

#include <cstdint>

#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

// What TestFixture::Run does, with the nanoseconds between the two clock
// readings: SetUp, `calls` calls of the body, TearDown.
[[nodiscard]] std::uint64_t TimeCalls(TestFixture& fixture, std::uint64_t calls);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_TIMED_CALLS_H
