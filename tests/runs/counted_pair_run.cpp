// Two builds of one suite for the gate on instruction counts, run under
// valgrind: built with ZORVIK_TEST_EXTRA_ADD=1, Pair.Adds runs one add per
// call more than without, about +0.5 % of its instructions. The adds are
// written in assembly (x86-64) so that the compiler can neither fold nor
// merge them; elsewhere a loop of one more round stands in for them.
#include <cstdint>

#include "zorvik/zorvik.h"

#if !defined(ZORVIK_TEST_EXTRA_ADD)
#define ZORVIK_TEST_EXTRA_ADD 0
#endif

// 194 adds, or 195, as one asm statement: the assembler repeats the add.
#define ZORVIK_TEST_TEXT(x) #x
#define ZORVIK_TEST_ADDS(extra) ".rept 194 + " ZORVIK_TEST_TEXT(extra) "\n\tadd $1, %0\n\t.endr"

namespace {

std::uint64_t value = 0;

}  // namespace

DECLARE_BENCHMARK(Pair, Adds, 0, 100) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm volatile(ZORVIK_TEST_ADDS(ZORVIK_TEST_EXTRA_ADD) : "+r"(value));
#else
  for (int round = 0; round < 194 + ZORVIK_TEST_EXTRA_ADD; ++round) {
    value = value + 1;
    zorvik::DoNotOptimize(value);
  }
#endif
}

DECLARE_BENCHMARK(Pair, Same, 0, 100) {
  value = value + 3;
  zorvik::DoNotOptimize(value);
}
