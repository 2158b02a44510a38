// The bodies every harness measures: the demo's two and an empty one, written
// once so that each harness compiles exactly the same code around its own loop.
#ifndef ZORVIK_BENCH_BODIES_H
#define ZORVIK_BENCH_BODIES_H

#include <cmath>
#include <cstdlib>

#include "keep_result.h"

namespace zorvik_bench {

// An empty asm statement: no instruction, but no compiler may drop it, so
// each harness keeps its loop around the body and times a turn of it. A body
// with nothing at all lets a harness whose loop the compiler can see through
// drop the loop and time no calls.
inline void EmptyBody() { asm volatile(""); }

// The demo's baseline: HideValue keeps sin() of the literal from being folded.
inline void SineOfConstant() {
  zorvik_demo::KeepResult(static_cast<float>(std::sin(zorvik_demo::HideValue(3.14159265))));
}

// The demo's benchmark body.
inline void SineOfRandom() {
  zorvik_demo::KeepResult(static_cast<float>(std::sin(std::fmod(std::rand(), 3.14159265))));
}

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_BODIES_H
