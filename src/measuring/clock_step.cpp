// The clock's step, from back-to-back readings.
#include "measuring/clock_step.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/run_results.h"
#include "platform/clock.h"

namespace zorvik {
namespace measuring {

namespace {

// Enough readings that one pair falls inside a single tick of any clock
// finer than the microsecond, few enough to cost nothing at start-up.
constexpr int kReadings = 2000;

}  // namespace

double MeasureClockStepNs() {
  std::uint64_t smallest = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t previous = NowNanoseconds();
  for (int reading = 0; reading < kReadings; ++reading) {
    const std::uint64_t now = NowNanoseconds();
    if (now > previous) {
      smallest = std::min(smallest, now - previous);
    }
    previous = now;
  }
  return smallest == std::numeric_limits<std::uint64_t>::max() ? model::kDefaultClockStepNanoseconds
                                                               : static_cast<double>(smallest);
}

}  // namespace measuring
}  // namespace zorvik
