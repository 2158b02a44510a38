// One steady body at three sample lengths, for bench/interrupted_table.py: a
// chain of multiplications in registers, so that a sample's time moves only
// when the system takes the CPU from it.
#include <cstdint>

#include "zorvik/zorvik.h"

namespace {

void Chain() {
  std::uint64_t value = 12345;
  for (int step = 0; step < 40; ++step) {
    zorvik::DoNotOptimize(value);
    value = value * 6364136223846793005ULL + 1442695040888963407ULL;
  }
  zorvik::DoNotOptimize(value);
}

}  // namespace

// About 55 us, 1.1 ms and 5.5 ms a sample at 27 ns a call.
DECLARE_BASELINE(Short, Chain, 400, 2000) { Chain(); }
DECLARE_BASELINE(Middle, Chain, 200, 40000) { Chain(); }
DECLARE_BASELINE(Long, Chain, 80, 200000) { Chain(); }
