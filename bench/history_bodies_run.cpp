// A suite whose bodies' work is set by a commit number, for
// bench/history_table.py's synthetic history: ZORVIK_BENCH_COMMIT (1 to 60)
// is the commit being measured. History.Up* do 3 % more work from commit
// kUpAt on, History.Down* 5 % less from kDownAt on, History.Both does both,
// and History.Still* never change: every other difference between two runs is
// this host's own noise.
#include <cstdint>
#include <cstdlib>

#include "zorvik/zorvik.h"

namespace {

constexpr int kUpAt = 21;
constexpr int kDownAt = 41;
// About 10 us a call on a current core: long enough that a 3 % step is
// hundreds of steps of the chain, short enough for many calls per sample.
constexpr double kBaseSteps = 20000.0;

int Commit() {
  const char* text = std::getenv("ZORVIK_BENCH_COMMIT");
  return text == nullptr ? 1 : std::atoi(text);
}

std::uint64_t Steps(bool up, bool down) {
  const int commit = Commit();
  double steps = kBaseSteps;
  if (up && commit >= kUpAt) {
    steps *= 1.03;
  }
  if (down && commit >= kDownAt) {
    steps *= 0.95;
  }
  return static_cast<std::uint64_t>(steps);
}

// A chain of xorshift steps, each waiting for the one before: its time is
// its length.
void Chain(std::uint64_t steps) {
  std::uint64_t x = 88172645463325252ULL;
  for (std::uint64_t i = 0; i < steps; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
  }
  zorvik::DoNotOptimize(x);
}

const std::uint64_t kUp = Steps(true, false);
const std::uint64_t kDown = Steps(false, true);
const std::uint64_t kBoth = Steps(true, true);
const std::uint64_t kStill = Steps(false, false);

}  // namespace

DECLARE_BENCHMARK(History, Up1, 30, zorvik::kAutoOps) { Chain(kUp); }
DECLARE_BENCHMARK(History, Up2, 30, zorvik::kAutoOps) { Chain(kUp); }
DECLARE_BENCHMARK(History, Down1, 30, zorvik::kAutoOps) { Chain(kDown); }
DECLARE_BENCHMARK(History, Down2, 30, zorvik::kAutoOps) { Chain(kDown); }
DECLARE_BENCHMARK(History, Both, 30, zorvik::kAutoOps) { Chain(kBoth); }
DECLARE_BENCHMARK(History, Still1, 30, zorvik::kAutoOps) { Chain(kStill); }
DECLARE_BENCHMARK(History, Still2, 30, zorvik::kAutoOps) { Chain(kStill); }
DECLARE_BENCHMARK(History, Still3, 30, zorvik::kAutoOps) { Chain(kStill); }
