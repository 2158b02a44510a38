// Conversion of a counter's ticks to whole microseconds.
#include "platform/ticks_to_microseconds.h"

#include <limits>

namespace zorvik {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1000000;

// rest * 1000000 / ticksPerSecond for rest < ticksPerSecond. One product fits
// for every frequency up to 18 THz; above that the product is built bit by bit
// as a quotient and a remainder, with no step exceeding 64 bits.
std::uint64_t FractionInMicroseconds(std::uint64_t rest, std::uint64_t ticksPerSecond) {
  if (ticksPerSecond <= std::numeric_limits<std::uint64_t>::max() / kMicrosecondsPerSecond) {
    return rest * kMicrosecondsPerSecond / ticksPerSecond;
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
  for (int bit = 19; bit >= 0; --bit) {  // 1000000 < 2^20
    quotient *= 2;
    addModulo(remainder);
    if (((kMicrosecondsPerSecond >> bit) & 1U) != 0) {
      addModulo(rest);
    }
  }
  return quotient;
}

}  // namespace

std::uint64_t TicksToMicroseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond) noexcept {
  // Whole seconds and the rest apart: ticks * 1000000 itself would overflow 64
  // bits after 21 days of a 10 MHz counter.
  return ticks / ticksPerSecond * kMicrosecondsPerSecond +
         FractionInMicroseconds(ticks % ticksPerSecond, ticksPerSecond);
}

}  // namespace zorvik
