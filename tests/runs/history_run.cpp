// A suite whose bodies take the time the environment sets, for the history of
// runs: ZORVIK_TEST_LEVEL multiplies History.Moving's cost per call, as a
// commit that made it faster or slower would; History.Still keeps its own.
// Linked with zorvik::main's entry point and the manual clock.
#include <cstdint>
#include <cstdlib>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClockNanoseconds;

namespace {

double Level() {
  const char* value = std::getenv("ZORVIK_TEST_LEVEL");
  return value == nullptr ? 1.0 : std::strtod(value, nullptr);
}

// Each sample a little apart from the last, so that samples spread.
std::uint64_t Cost(double base) {
  static std::uint64_t sample = 0;
  const double jitter = 1.0 + 0.001 * static_cast<double>((sample++ * 7) % 11);
  return static_cast<std::uint64_t>(base * jitter);
}

}  // namespace

DECLARE_BASELINE(History, Still, 20, 10) { AdvanceClockNanoseconds(Cost(50000.0)); }
DECLARE_BENCHMARK(History, Moving, 20, 10) { AdvanceClockNanoseconds(Cost(100000.0 * Level())); }
