// A steady body for the interrupted-samples check, on the real clock: a
// chain of multiplications that stays in registers, so that a sample takes
// the same time whatever else the CPU ran, unless the system interrupted it.
// Its calls per sample are chosen for the sample length that the check asks
// for, so that a debug build's slower body takes samples as long.
#include <cstdint>

#include "zorvik/zorvik.h"

DECLARE_BASELINE(Steady, Chain, 160, zorvik::kAutoOps) {
  std::uint64_t value = 12345;
  for (int step = 0; step < 40; ++step) {
    zorvik::DoNotOptimize(value);
    value = value * 6364136223846793005ULL + 1442695040888963407ULL;
  }
  zorvik::DoNotOptimize(value);
}
