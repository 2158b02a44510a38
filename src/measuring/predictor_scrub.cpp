// Random branches that evict the branch predictor's learnt patterns.
#include "measuring/predictor_scrub.h"

#include <cstdint>

namespace zorvik {
namespace measuring {

namespace {

constexpr std::uint64_t kTurns = 16384;

// A store to a volatile cannot be made unconditional, so each test below
// stays a branch instead of becoming a conditional move.
volatile unsigned char taken[16];

}  // namespace

void ScrubBranchPredictor() {
  // One stream across scrubs: outcomes that repeated from one scrub to the
  // next would be a pattern the predictor could learn in turn.
  thread_local std::uint64_t bits = 0x9E3779B97F4A7C15ULL;
  for (std::uint64_t turn = 0; turn < kTurns; ++turn) {
    bits ^= bits << 13U;
    bits ^= bits >> 7U;
    bits ^= bits << 17U;
    // Sixteen branch sites a turn, each on its own bit of the draw.
#define ZORVIK_SCRUB_BRANCH(bit) \
  if ((bits & (1ULL << (bit))) != 0U) taken[bit] = 1;
    ZORVIK_SCRUB_BRANCH(0)
    ZORVIK_SCRUB_BRANCH(1)
    ZORVIK_SCRUB_BRANCH(2)
    ZORVIK_SCRUB_BRANCH(3)
    ZORVIK_SCRUB_BRANCH(4)
    ZORVIK_SCRUB_BRANCH(5)
    ZORVIK_SCRUB_BRANCH(6)
    ZORVIK_SCRUB_BRANCH(7)
    ZORVIK_SCRUB_BRANCH(8)
    ZORVIK_SCRUB_BRANCH(9)
    ZORVIK_SCRUB_BRANCH(10)
    ZORVIK_SCRUB_BRANCH(11)
    ZORVIK_SCRUB_BRANCH(12)
    ZORVIK_SCRUB_BRANCH(13)
    ZORVIK_SCRUB_BRANCH(14)
    ZORVIK_SCRUB_BRANCH(15)
#undef ZORVIK_SCRUB_BRANCH
  }
}

}  // namespace measuring
}  // namespace zorvik
