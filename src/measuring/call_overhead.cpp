// The cost of the timed loop itself, measured on an empty body.
#include "measuring/call_overhead.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

namespace {

// About 2 ms a sample at 2 ns a call: long against the clock's step, short
// against the run.
constexpr std::uint64_t kCalls = 1000000;
constexpr int kSamples = 20;

}  // namespace

double MeasureCallOverheadNs() {
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (int sample = 0; sample < kSamples; ++sample) {
    TestFixture empty;
    best = std::min(best, empty.Run(kCalls));
  }
  return static_cast<double>(best) * 1000.0 / static_cast<double>(kCalls);
}

}  // namespace measuring
}  // namespace zorvik
