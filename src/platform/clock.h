// The harness's clock.
#ifndef ZORVIK_SRC_PLATFORM_CLOCK_H
#define ZORVIK_SRC_PLATFORM_CLOCK_H

#include <cstdint>

namespace zorvik {

// Nanoseconds of a monotonic counter since an arbitrary origin. Defined in its
// own translation unit so that tests can link a controllable clock.
std::uint64_t NowNanoseconds();

// The same reading in whole microseconds.
inline std::uint64_t NowMicroseconds() { return NowNanoseconds() / 1000U; }

}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_CLOCK_H
