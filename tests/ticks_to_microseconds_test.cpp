// Counter ticks to whole microseconds, at the frequencies counters really run
// at and at the largest ones a 64-bit frequency can state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ticks_to_microseconds.h"

namespace {

using zorvik::TicksToMicroseconds;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
// 2^63 - 1, kept unsigned so that it mixes with the other tick counts without a signed conversion.
constexpr std::uint64_t kSignedMax = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t k10MHz = 10000000;

// One conversion with its exact expected result, rounded down; what names the row when it fails.
struct ConversionCase {
  const char* what;
  std::uint64_t ticks;
  std::uint64_t perSecond;
  std::uint64_t microseconds;
};

// In many rows ticks * 1000000 does not fit in 64 bits, so multiplying first and dividing
// afterwards would give a wrong result: ten years at 10 MHz would need about 3.2e21, while kMax is
// about 1.8e19. Rounding is down throughout: 9 ticks at 10 MHz are 0.9 us and give 0.
const ConversionCase kConversions[] = {
    {"origin", 0, k10MHz, 0},
    {"a fraction of a microsecond is dropped", 9, k10MHz, 0},
    {"one microsecond at 10 MHz", 10, k10MHz, 1},
    {"one second at 10 MHz", k10MHz, k10MHz, 1000000},
    {"ten years at 10 MHz", 3153600000000000, k10MHz, 315360000000000},
    {"a 3 GHz counter", 12345678901234567, 3000000000, 4115226300411},
    {"a frequency that divides nothing", 12345678901234567, 2441406, 5056790595761035},
    {"a 1 Hz counter", 1, 1, 1000000},
    {"a microsecond counter", 999999, 1000000, 999999},
    {"the largest signed frequency, just short of a second", kSignedMax - 1, kSignedMax, 999999},
    {"the largest signed frequency, half a second", kSignedMax / 2, kSignedMax, 499999},
    {"a 2^63 Hz counter, exactly a quarter of a second", std::uint64_t{1} << 61,
     std::uint64_t{1} << 63, 250000},
    {"a whole multiple of 1 MHz, exactly", 123457 * (std::uint64_t{1} << 44),
     1000000 * (std::uint64_t{1} << 44), 123457},
    {"a 2^62 Hz counter", 3000000000000000000, std::uint64_t{1} << 62, 650521},
    {"the largest frequency, just short of a second", kMax - 1, kMax, 999999},
    {"the largest frequency, a third of a second", kMax / 3, kMax, 333333},
    {"the largest frequency, one second", kMax, kMax, 1000000},
};

TEST(TicksToMicroseconds, ConvertsWithoutOverflow) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TicksToMicroseconds(c.ticks, c.perSecond), c.microseconds);
  }
}

TEST(TicksToMicroseconds, NeverFallsBackAtASecondsBoundary) {
  // Each frequency is at least 3, so perSecond - 2 cannot wrap below zero, and at most kMax / 2,
  // so 2 * perSecond still fits: for kMax / 2 it is 2^64 - 2.
  for (const std::uint64_t perSecond : {std::uint64_t{3}, k10MHz, std::uint64_t{3000000007},
                                        kSignedMax / 3, kSignedMax, kMax / 2}) {
    SCOPED_TRACE(perSecond);
    std::uint64_t previous = 0;
    // The ticks rise, so the results may repeat but not fall. At 3 Hz they are 1 to 6 and give
    // 333333, 666666, 1000000, 1333333, 1666666 and 2000000.
    for (const std::uint64_t ticks : {perSecond - 2, perSecond - 1, perSecond, perSecond + 1,
                                      2 * perSecond - 1, 2 * perSecond}) {
      const std::uint64_t now = TicksToMicroseconds(ticks, perSecond);
      EXPECT_GE(now, previous) << ticks;
      previous = now;
    }
    // The last tick count is exactly two seconds, so the result has no rounding at any frequency.
    EXPECT_EQ(previous, 2000000U);
  }
}

}  // namespace
