// Conversion of a counter's ticks to whole nanoseconds.
#include "platform/ticks_to_nanoseconds.h"

#include <limits>

namespace zorvik {
namespace platform {
namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1000000000;

// rest * 1000000000 / ticksPerSecond for rest < ticksPerSecond. One product
// fits for every frequency up to 18 GHz; above that the product is built bit
// by bit as a quotient and a remainder, with no step exceeding 64 bits.
std::uint64_t Fraction(std::uint64_t rest, std::uint64_t ticksPerSecond) {
  constexpr std::uint64_t unitsPerSecond = kNanosecondsPerSecond;
  if (ticksPerSecond <= std::numeric_limits<std::uint64_t>::max() / unitsPerSecond) {
    return rest * unitsPerSecond / ticksPerSecond;
  }
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;                       // always below ticksPerSecond
  const auto addModulo = [&](std::uint64_t value) {  // value < ticksPerSecond
    if (remainder >= ticksPerSecond - value) {
      remainder -= ticksPerSecond - value;
      ++quotient;
    } else {
      remainder += value;
    }
  };
  for (int bit = 29; bit >= 0; --bit) {  // 1000000000 < 2^30
    quotient *= 2;
    addModulo(remainder);
    if (((unitsPerSecond >> bit) & 1U) != 0) {
      addModulo(rest);
    }
  }
  return quotient;
}

}  // namespace

std::uint64_t TicksToNanoseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond) noexcept {
  // Whole seconds and the rest apart: ticks * 1000000000 itself would
  // overflow 64 bits after half an hour of a 10 MHz counter.
  return ticks / ticksPerSecond * kNanosecondsPerSecond +
         Fraction(ticks % ticksPerSecond, ticksPerSecond);
}

}  // namespace platform
}  // namespace zorvik
