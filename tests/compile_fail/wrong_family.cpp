// Parameterised declarations that must not compile, chosen by
// ZORVIK_WRONG_FAMILY; 0 is the well-formed control.
#include <cstdint>

#include "zorvik/parameters.h"

class Sized : public zorvik::ParamFixture {
 public:
  void SetUp() override { size = Arg(); }

 protected:
  std::int64_t size = 0;
};

#if ZORVIK_WRONG_FAMILY == 0
// Bounds known only at run time are left to the registration.
std::int64_t HighFromEnvironment();
DECLARE_BENCHMARK_P(Runtime, Range, 1, 1, zorvik::Range(1, HighFromEnvironment(), 2)) {}
DECLARE_BENCHMARK_P(Runtime, Values, 1, 1, zorvik::Values(HighFromEnvironment())) {}

// Constant lists without a fault: one value, the ends of int64_t, a named list.
constexpr auto kSizes = zorvik::Range(8, 4096, 8);
DECLARE_BASELINE_P(Constant, One, 0, zorvik::kAutoOps, zorvik::Values(8)) { (void)Arg(); }
DECLARE_BASELINE_P(Constant, Ends, 1, 1, zorvik::Range(INT64_MIN, INT64_MAX, 2)) {}
DECLARE_BENCHMARK_PF(Constant, Named, Sized, 1, 1, kSizes) { (void)size; }
DECLARE_BASELINE_PF(Constant, Same, Sized, 1, 1, zorvik::Range(8, 8, 8)) {}
#elif ZORVIK_WRONG_FAMILY == 1
DECLARE_BENCHMARK_P(Empty, List, 1, 1, zorvik::Values()) {}
#elif ZORVIK_WRONG_FAMILY == 2
DECLARE_BASELINE_P(Bad, Factor, 1, 1, zorvik::Range(1, 64, 1)) {}
#elif ZORVIK_WRONG_FAMILY == 3
DECLARE_BENCHMARK_PF(Low, High, Sized, 1, 1, zorvik::Range(64, 1, 2)) {}
#elif ZORVIK_WRONG_FAMILY == 4
constexpr auto kBackwards = zorvik::Range(1, 8, -2);
DECLARE_BASELINE_PF(Named, List, Sized, 1, 1, kBackwards) {}
#elif ZORVIK_WRONG_FAMILY == 5
// A plain fixture has no Arg().
class Plain : public zorvik::TestFixture {};
DECLARE_BENCHMARK_PF(Plain, Fixture, Plain, 1, 1, zorvik::Values(1)) {}
#elif ZORVIK_WRONG_FAMILY == 6
DECLARE_BENCHMARK_P(Fraction, Values, 1, 1, zorvik::Values(1.5)) {}
#elif ZORVIK_WRONG_FAMILY == 7
// A family's samples and ops are judged as any declaration's.
DECLARE_BENCHMARK_P(Neg, Samples, -1, 1, zorvik::Values(1)) {}
#elif ZORVIK_WRONG_FAMILY == 8
// Two members of one value would be two entries of one name.
DECLARE_BENCHMARK_P(Twice, Eight, 1, 1, zorvik::Values(8, 16, 8)) {}
#endif
