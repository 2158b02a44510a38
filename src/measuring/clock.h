// The harness's microsecond clock.
#ifndef ZORVIK_SRC_CLOCK_H
#define ZORVIK_SRC_CLOCK_H

#include <cstdint>

namespace zorvik {

// Whole microseconds of a monotonic counter since an arbitrary origin. Defined
// in its own translation unit so that tests can link a controllable clock.
std::uint64_t NowMicroseconds();

}  // namespace zorvik

#endif  // ZORVIK_SRC_CLOCK_H
