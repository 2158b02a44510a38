// Conversion of a counter's ticks to whole nanoseconds.
#ifndef ZORVIK_SRC_PLATFORM_TICKS_TO_NANOSECONDS_H
#define ZORVIK_SRC_PLATFORM_TICKS_TO_NANOSECONDS_H

#include <cstdint>

namespace zorvik {
namespace platform {

// ticks * 1000000000 / ticksPerSecond, rounded down, for any frequency above
// zero and without overflow wherever the result itself fits in 64 bits.
[[nodiscard]] std::uint64_t TicksToNanoseconds(std::uint64_t ticks,
                                               std::uint64_t ticksPerSecond) noexcept;

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_TICKS_TO_NANOSECONDS_H
