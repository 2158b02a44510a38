// The cost of the timed loop itself, measured on an empty body.
#include "measuring/call_overhead.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "measuring/timed_calls.h"
#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

namespace {

// About 1 ms a sample at a cycle a call: long against the clock's step,
// short against the run.
constexpr std::uint64_t kCalls = 4000000;
constexpr int kSamples = 20;

// Final, as the classes of the declaration macros are: its loop inlines the
// body, so this times the loop that a declared entry runs.
class EmptyBody final : public TestFixture {
  template <class>
  friend struct detail::TimedLoopOf;

 protected:
  void UserBenchmark() override {}
};

}  // namespace

double MeasureCallOverheadNs() {
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  for (int sample = 0; sample < kSamples; ++sample) {
    const std::shared_ptr<EmptyBody> empty = detail::MakeTimedFixture<EmptyBody>();
    best = std::min(best, TimeCalls(*empty, kCalls).nanoseconds);
  }
  return static_cast<double>(best) / static_cast<double>(kCalls);
}

}  // namespace measuring
}  // namespace zorvik
