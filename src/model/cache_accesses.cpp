// The levels' hits derived from callgrind's access and miss counts.
#include "model/cache_accesses.h"

#include <cstddef>

namespace zorvik {
namespace model {

namespace {

// What the cost model charges per hit at each level.
constexpr double kL1Cycles = 1.0;
constexpr double kLlCycles = 5.0;
constexpr double kRamCycles = 35.0;

// The counts are unsigned, so a plain difference would wrap to a huge number when `less` is the
// larger.
std::uint64_t LessOrZero(std::uint64_t value, std::uint64_t less) noexcept {
  return value > less ? value - less : 0;
}

}  // namespace

bool CacheAccessesOf(const CallgrindTotals& read, CacheAccesses& accesses, std::string& error) {
  std::array<std::uint64_t, kCacheEvents.size()> total = {};
  for (std::size_t index = 0; index < kCacheEvents.size(); ++index) {
    const std::int64_t value = EventTotal(read, kCacheEvents[index]);
    // EventTotal answers -1 for an event the dump lacks, so the sign has to be tested before the
    // cast to unsigned. `accesses` is left untouched on this path and the next failure.
    if (value < 0) {
      error = std::string("it has no ") + kCacheEvents[index] +
              " event (was callgrind started with --cache-sim=yes?)";
      return false;
    }
    total[index] = static_cast<std::uint64_t>(value);
  }
  // The names bind by position, so they must stay in the order of kCacheEvents.
  const auto [ir, dr, dw, i1mr, d1mr, d1mw, ilmr, dlmr, dlmw] = total;
  const std::uint64_t all = ir + dr + dw;
  const std::uint64_t l1Misses = i1mr + d1mr + d1mw;
  const std::uint64_t llMisses = ilmr + dlmr + dlmw;
  // These checks also keep the subtractions below from wrapping. With 150 accesses, 10 first-level
  // misses and 4 last-level misses, the hits are 140, 6 and 4.
  if (l1Misses > all || llMisses > l1Misses) {
    error = "it counts more misses at a level than accesses to it";
    return false;
  }
  accesses.ramHits = llMisses;
  accesses.llHits = l1Misses - llMisses;
  accesses.l1Hits = all - l1Misses;
  return true;
}

double EstimatedCycles(double l1Hits, double llHits, double ramHits) noexcept {
  return kL1Cycles * l1Hits + kLlCycles * llHits + kRamCycles * ramHits;
}

// Each level is clamped on its own.
CacheAccesses Less(const CacheAccesses& accesses, const CacheAccesses& loop) noexcept {
  return {LessOrZero(accesses.l1Hits, loop.l1Hits), LessOrZero(accesses.llHits, loop.llHits),
          LessOrZero(accesses.ramHits, loop.ramHits)};
}

}  // namespace model
}  // namespace zorvik
