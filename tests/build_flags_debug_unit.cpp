// Entries declared in a file built without optimisation and without NDEBUG,
// whatever the build type (see tests/CMakeLists.txt).
#include "manual_clock.h"
#include "zorvik/zorvik.h"

DECLARE_BASELINE(Flags, DebugBase, 3, 1) { zorvik_test::AdvanceClock(2000); }
DECLARE_BENCHMARK_P(Flags, DebugFamily, 3, 1, zorvik::Values(1, 2)) {
  zorvik_test::AdvanceClock(2000);
}
