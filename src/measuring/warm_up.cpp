// Untimed runs of an entry's body before its first sample.
#include "measuring/warm_up.h"

#include <algorithm>
#include <cstdint>

#include "measuring/clock.h"
#include "measuring/sampling.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

void WarmUp(const BenchmarkInfo& info, double microseconds) {
  const bool chosen = info.getOps() != kAutoOps;
  std::uint64_t calls = chosen ? info.getOps() : 1;
  const std::uint64_t start = NowMicroseconds();
  while (static_cast<double>(NowMicroseconds() - start) < microseconds) {
    (void)NewFixture(info)->Run(calls);
    if (!chosen) {
      calls = std::min<std::uint64_t>(calls * 2, std::uint64_t{1} << 40U);
    }
  }
}

}  // namespace runner
}  // namespace zorvik
