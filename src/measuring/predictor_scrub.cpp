// Random branches that evict the branch predictor's learnt patterns.
#include "measuring/predictor_scrub.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace zorvik {
namespace measuring {

namespace {

constexpr std::uint64_t kTurns = 16384;

// One branch site on bit kBit of the draw. A store to a volatile cannot be
// made unconditional, so the test stays a branch instead of becoming a
// conditional move.
template <std::size_t kBit>
inline void Branch(std::uint64_t bits, volatile unsigned char& taken) {
  if (((bits >> kBit) & 1U) != 0U) {
    taken = static_cast<unsigned char>(kBit);
  }
}

// Sixteen sites a turn, each inlined where it stands.
template <std::size_t... kBits>
inline void Branches(std::uint64_t bits, volatile unsigned char& taken,
                     std::index_sequence<kBits...> /*bits*/) {
  (Branch<kBits>(bits, taken), ...);
}

}  // namespace

void ScrubBranchPredictor() {
  // One stream across scrubs: outcomes that repeated from one scrub to the
  // next would be a pattern the predictor could learn in turn.
  thread_local std::uint64_t bits = 0x9E3779B97F4A7C15ULL;
  volatile unsigned char taken = 0;
  for (std::uint64_t turn = 0; turn < kTurns; ++turn) {
    bits ^= bits << 13U;
    bits ^= bits >> 7U;
    bits ^= bits << 17U;
    Branches(bits, taken, std::make_index_sequence<16>{});
  }
}

}  // namespace measuring
}  // namespace zorvik
