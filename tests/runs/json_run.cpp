// Entries for the JSON results check: ordinary figures, automatic sampling,
// figures that are infinite or not a number, and names that need escaping.
// Linked with zorvik::main's entry point and the manual clock.
#include <cstdint>
#include <memory>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClock;

DECLARE_BASELINE(Json, Base, 2, 10) { AdvanceClock(3); }
DECLARE_BASELINE(Zero, Still, 1, 4) {}
DECLARE_BASELINE(Slow, Auto, 0, 2) { AdvanceClock(25000); }

DECLARE_BENCHMARK(Json, Twice, 3, 10) { AdvanceClock(6); }
DECLARE_BENCHMARK(Json, NoCalls, 1, 0) { AdvanceClock(6); }
DECLARE_BENCHMARK(Zero, Moves, 1, 2) { AdvanceClock(5); }
DECLARE_BENCHMARK(Zero, Idle, 1, 1) {}
DECLARE_BENCHMARK(NoBase, Alone, 1, 1) { AdvanceClock(1); }

namespace {
std::uint64_t manyCalls = 0;
}  // namespace

// A family whose time per call grows as N: 3 us * N.
DECLARE_BENCHMARK_P(Fam, Linear, 1, 1, zorvik::Values(1, 2, 4, 8)) { AdvanceClock(3 * Arg()); }

// More samples than the JSON writes runs: 1, 2, 3, 1, 2, 3... microseconds.
DECLARE_BENCHMARK(Many, Samples, 2500, 1) { AdvanceClock(1 + manyCalls++ % 3); }

namespace {

class TwoMicroseconds : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { AdvanceClock(2); }
};

// The macros take identifiers; the registration functions take any bytes.
const auto oddNames =
    zorvik::RegisterTest("Esc\"aped", "back\\slash\x01\n\t\xc3\xa9\xff", 1, 1,
                         std::make_shared<zorvik::GenericFactory<TwoMicroseconds>>());

}  // namespace
