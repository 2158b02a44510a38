// Counter ticks to whole nanoseconds, at the frequencies counters really run
// at and at the largest ones a 64-bit frequency can state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ticks_to_nanoseconds.h"

namespace {

using zorvik::platform::TicksToNanoseconds;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
// The largest value of a signed 64-bit counter or frequency, 2^63 - 1, held unsigned like the
// ticks.
constexpr std::uint64_t kSignedMax = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t k10MHz = 10000000;

// One row: ticks at perSecond must give exactly nanoseconds, with any fraction cut off.
struct ConversionCase {
  const char* what;
  std::uint64_t ticks;
  std::uint64_t perSecond;
  std::uint64_t nanoseconds;
};

// The factor of 1000000000 leaves less room than microseconds do: one second at 10 MHz already
// makes a product of 1e16, and ten years make about 3.2e24, far above 64 bits, although the result
// itself fits. One tick at 3 GHz is a third of a nanosecond and gives 0.
const ConversionCase kConversions[] = {
    {"origin", 0, k10MHz, 0},
    {"a fraction of a nanosecond is dropped", 1, 3000000000, 0},
    {"one tick at 10 MHz", 1, k10MHz, 100},
    {"one second at 10 MHz", k10MHz, k10MHz, 1000000000},
    {"ten years at 10 MHz", 3153600000000000, k10MHz, 315360000000000000},
    {"a 3 GHz counter", 12345678901234567, 3000000000, 4115226300411522},
    {"a frequency that divides nothing", 12345678901234567, 2441406, 5056790595761035649},
    {"a 1 Hz counter", 1, 1, 1000000000},
    {"a nanosecond counter", 999999999, 1000000000, 999999999},
    {"the largest signed frequency, just short of a second", kSignedMax - 1, kSignedMax, 999999999},
    {"the largest signed frequency, half a second", kSignedMax / 2, kSignedMax, 499999999},
    {"a 2^63 Hz counter, exactly a quarter of a second", std::uint64_t{1} << 61,
     std::uint64_t{1} << 63, 250000000},
    {"a whole multiple of 1 GHz, exactly", 123457 * (std::uint64_t{1} << 34),
     1000000000 * (std::uint64_t{1} << 34), 123457},
    {"a 2^62 Hz counter", 3000000000000000000, std::uint64_t{1} << 62, 650521303},
    {"the largest frequency, just short of a second", kMax - 1, kMax, 999999999},
    {"the largest frequency, a third of a second", kMax / 3, kMax, 333333333},
    {"the largest frequency, one second", kMax, kMax, 1000000000},
};

TEST(TicksToNanoseconds, ConvertsWithoutOverflow) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TicksToNanoseconds(c.ticks, c.perSecond), c.nanoseconds);
  }
}

TEST(TicksToNanoseconds, NeverFallsBackAtASecondsBoundary) {
  // The bounds keep the test's own arithmetic from wrapping: the smallest frequency, 3, allows
  // perSecond - 2, and the largest, kMax / 2, allows 2 * perSecond.
  for (const std::uint64_t perSecond : {std::uint64_t{3}, k10MHz, std::uint64_t{3000000007},
                                        kSignedMax / 3, kSignedMax, kMax / 2}) {
    SCOPED_TRACE(perSecond);
    std::uint64_t previous = 0;
    // Two ticks before one second up to two full seconds, in rising order. At 3 Hz, 2 ticks give
    // 666666666 and 3 give 1000000000; a whole second and its remainder handled inconsistently
    // would show up here as a step back.
    for (const std::uint64_t ticks : {perSecond - 2, perSecond - 1, perSecond, perSecond + 1,
                                      2 * perSecond - 1, 2 * perSecond}) {
      const std::uint64_t now = TicksToNanoseconds(ticks, perSecond);
      EXPECT_GE(now, previous) << ticks;
      previous = now;
    }
    // Two whole seconds must come out exact, which also rules out a conversion that passes the
    // comparisons by returning a constant.
    EXPECT_EQ(previous, 2000000000U);
  }
}

}  // namespace
