// Makes a body's result observable, so the compiler keeps the work behind it.
#ifndef ZORVIK_DEMO_KEEP_RESULT_H
#define ZORVIK_DEMO_KEEP_RESULT_H

#include <cstdio>
#include <cstring>

#include "process_id.h"

namespace zorvik_demo {

#if defined(_MSC_VER) && !defined(__clang__)
// MSVC has no inline assembly on x64; a volatile read hides a value just as well.
inline double HideValue(double value) {
  volatile double copy = value;
  return copy;
}
#define ZORVIK_DEMO_USE(value) (void)HideValue(value)
#else
// An empty asm with the value in a register: the compiler must compute the
// value here and cannot see through it, yet no instruction is emitted.
#if defined(__x86_64__) || defined(__i386__)
#define ZORVIK_DEMO_REG "x"
#else
#define ZORVIK_DEMO_REG "w"
#endif
inline double HideValue(double value) {
  asm("" : "+" ZORVIK_DEMO_REG(value));
  return value;
}
#define ZORVIK_DEMO_USE(value) asm volatile("" : : ZORVIK_DEMO_REG(value))
#endif

// Writes the value's first storage byte when the process identifier is 1, and
// nothing otherwise. The value must exist before that test on every call:
// without the barrier, g++ moves the whole computation into the rare branch.
inline void KeepResult(float value) {
  ZORVIK_DEMO_USE(value);
  if (CurrentProcessId() == 1) {
    signed char first = 0;
    std::memcpy(&first, &value, 1);
    std::putchar(static_cast<int>(first));
  }
}

}  // namespace zorvik_demo

#endif  // ZORVIK_DEMO_KEEP_RESULT_H
