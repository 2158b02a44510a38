// Untimed runs of an entry's body before its first sample.
#include "measuring/warm_up.h"

#include <algorithm>
#include <cstdint>

#include "measuring/sampling.h"
#include "model/record_access.h"
#include "platform/clock.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace measuring {

// The clock is read only between samples, so a run that has started is never cut short and the
// last one may end past the limit.
void WarmUp(const BenchmarkInfo& entry, Sampler& sampler, double nanoseconds) {
  const std::uint64_t planned = model::PlanOf(entry).callsPerSample;
  const bool chosen = planned != kAutoOps;
  std::uint64_t calls = chosen ? planned : 1;
  const std::uint64_t start = NowNanoseconds();
  while (static_cast<double>(NowNanoseconds() - start) < nanoseconds) {
    (void)sampler.TakeSample(calls);
    if (!chosen) {
      // Capped at 2^40, so the doubling can never wrap round to 0 calls.
      calls = std::min<std::uint64_t>(calls * 2, std::uint64_t{1} << 40U);
    }
  }
}

}  // namespace measuring
}  // namespace zorvik
