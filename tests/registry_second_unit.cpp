// Declarations in a second translation unit, for the cross-unit registry tests.
#include "zorvik/registration.h"

// Beta's baseline is declared in registry_test.cpp.
DECLARE_BENCHMARK(Beta, Early, 1, 1) {}
DECLARE_BENCHMARK(Beta, Late, 1, 1) {}
// A benchmark of the same group and name as that baseline.
DECLARE_BENCHMARK(Beta, Base, 1, 1) {}
