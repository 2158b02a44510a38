// Where a dump's memory accesses hit, under callgrind's cache simulation:
// the first level, the last level, or memory.
#ifndef ZORVIK_SRC_MODEL_CACHE_ACCESSES_H
#define ZORVIK_SRC_MODEL_CACHE_ACCESSES_H

#include <array>
#include <cstdint>
#include <string>

#include "model/callgrind_output.h"

namespace zorvik {
namespace model {

// Accesses by the level that served them: instruction fetches, data reads
// and data writes together.
struct CacheAccesses {
  std::uint64_t l1Hits = 0;
  std::uint64_t llHits = 0;
  std::uint64_t ramHits = 0;
};

// The events a dump needs for CacheAccessesOf, as `--cache-sim=yes` names
// them.
constexpr std::array<const char*, 9> kCacheEvents = {"Ir",   "Dr",   "Dw",   "I1mr", "D1mr",
                                                     "D1mw", "ILmr", "DLmr", "DLmw"};

// The accesses of `read`: memory serves the last level's misses
// (ILmr + DLmr + DLmw), the last level the first level's other misses
// (I1mr + D1mr + D1mw less those), the first level every other access
// (Ir + Dr + Dw less both). False, with the missing event or the
// inconsistency in `error`, for a dump without the cache simulation's events
// or with more misses at a level than accesses at the one above.
[[nodiscard]] bool CacheAccessesOf(const CallgrindTotals& read, CacheAccesses& accesses,
                                   std::string& error);

// A model of the cost of `accesses` in cycles: 1 for a first-level hit, 5 for
// a last-level hit, 35 for memory. It is not a time: it knows nothing of the
// processor's overlap of accesses, its prefetching or its branch misses.
[[nodiscard]] double EstimatedCycles(double l1Hits, double llHits, double ramHits) noexcept;

// `accesses` less `loop` at each level, never below 0.
[[nodiscard]] CacheAccesses Less(const CacheAccesses& accesses, const CacheAccesses& loop) noexcept;

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_CACHE_ACCESSES_H
