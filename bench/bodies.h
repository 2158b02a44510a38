// The bodies every harness measures: the demo's two and an empty one, written
// once so that each harness compiles exactly the same code around its own loop.
#ifndef ZORVIK_BENCH_BODIES_H
#define ZORVIK_BENCH_BODIES_H

#include <cmath>
#include <cstdlib>

#include "keep_result.h"

namespace zorvik_bench {

inline void EmptyBody() {}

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
