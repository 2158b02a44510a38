// One body's best time per call through zorvik's sampling and through the
// hand-written loop, by the same policy, for the programs that set them side
// by side.
#ifndef ZORVIK_BENCH_BOTH_LOOPS_H
#define ZORVIK_BENCH_BOTH_LOOPS_H

#include <cstdint>
#include <memory>

#include "hand_loop.h"
#include "zorvik/fixture.h"

namespace zorvik_bench {

// zorvik's sampling of a fresh record: its best sample, in ns per call.
double ZorvikNanoseconds(const std::shared_ptr<zorvik::Factory>& factory, std::uint64_t samples,
                         std::uint64_t ops);

// The same policy by hand: a fixed count, or at least 30 samples and one
// second summed; the best sample, in ns per call. `inlined` times the body's
// own loop, otherwise the loop of virtual calls.
double HandNanoseconds(HandBody* body, std::uint64_t samples, std::uint64_t ops, bool inlined);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_BOTH_LOOPS_H
