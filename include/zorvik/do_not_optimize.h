// Compiler barriers that keep a benchmark body's work from being optimised away.
#ifndef ZORVIK_DO_NOT_OPTIMIZE_H
#define ZORVIK_DO_NOT_OPTIMIZE_H

#include <type_traits>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>

#include "zorvik/export.h"
#endif

namespace zorvik {

#if defined(__GNUC__) || defined(__clang__)

// Each barrier is an empty asm statement: it emits no instruction, but the
// compiler must have the value ready where the statement stands, and volatile
// keeps the statement itself in place. Scalars are handed over in a register
// of their own kind, or, with g++, where they already are in memory; any other
// type is handed over in memory, where such an object lives anyway. clang
// reads a choice of register or memory as memory and would spill every value
// to the stack, so with clang a scalar that sits in memory is loaded (and, for
// a variable, stored back) instead.
//
// How to look at it: `g++ -O2 -S` (or `objdump -d` of the object) on
//   void Kept(int x) { zorvik::DoNotOptimize(x * 12345 + 678); }
//   int Returned(int x) { return x * 12345 + 678; }
// gives the same imul, add and ret for both, while the body without the
// barrier is a lone ret. tests/codegen checks exactly this on every build.
namespace detail {

#if defined(__clang__)
#define ZORVIK_GENERAL_REGISTER "r"
#else
#define ZORVIK_GENERAL_REGISTER "rm"
#endif
#if defined(__x86_64__) && defined(__clang__)
#define ZORVIK_FLOAT_REGISTER "x"
#elif defined(__x86_64__)
#define ZORVIK_FLOAT_REGISTER "xm"
#elif defined(__aarch64__) && defined(__clang__)
#define ZORVIK_FLOAT_REGISTER "w"
#elif defined(__aarch64__)
#define ZORVIK_FLOAT_REGISTER "wm"
#endif

template <class T>
struct InGeneralRegister
    : std::integral_constant<bool, (std::is_integral<T>::value || std::is_enum<T>::value ||
                                    std::is_pointer<T>::value) &&
                                       sizeof(T) <= sizeof(void*)> {};

#if defined(ZORVIK_FLOAT_REGISTER)
// long double stays in memory: it does not fit the vector registers.
template <class T>
struct InFloatRegister : std::integral_constant<bool, std::is_floating_point<T>::value &&
                                                          sizeof(T) <= sizeof(double)> {};
#endif

}  // namespace detail

// Keeps the computation of `value` alive: the compiler must produce it here,
// as if something read it, and cannot drop or defer the work behind it.
template <class T>
inline void DoNotOptimize(const T& value) {
  if constexpr (detail::InGeneralRegister<T>::value) {
    asm volatile("" : : ZORVIK_GENERAL_REGISTER(value));
#if defined(ZORVIK_FLOAT_REGISTER)
  } else if constexpr (detail::InFloatRegister<T>::value) {
    asm volatile("" : : ZORVIK_FLOAT_REGISTER(value));
#endif
  } else {
    asm volatile("" : : "m"(value));
  }
}

// For a variable, the barrier also counts as a write: afterwards the compiler
// no longer knows its value, so work computed from it cannot be folded into a
// constant or hoisted out of a loop.
template <class T>
inline void DoNotOptimize(T& value) {
  if constexpr (detail::InGeneralRegister<T>::value) {
    asm volatile("" : "+" ZORVIK_GENERAL_REGISTER(value));
#if defined(ZORVIK_FLOAT_REGISTER)
  } else if constexpr (detail::InFloatRegister<T>::value) {
    asm volatile("" : "+" ZORVIK_FLOAT_REGISTER(value));
#endif
  } else {
    asm volatile("" : "+m"(value));
  }
}

// Makes the compiler finish every pending store to memory before this point
// and assume that any memory may have changed after it. Emits no instruction.
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

#undef ZORVIK_GENERAL_REGISTER
#undef ZORVIK_FLOAT_REGISTER

#elif defined(_MSC_VER)

namespace detail {
// Defined in the library, out of the compiler's sight, so it cannot tell that
// the address goes nowhere. MSVC has no inline assembly on x64; this costs a
// call.
ZORVIK_API void UseAddress(const volatile void* address);
}  // namespace detail

template <class T>
inline void DoNotOptimize(const T& value) {
  detail::UseAddress(&value);
  _ReadWriteBarrier();
}

template <class T>
inline void DoNotOptimize(T& value) {
  detail::UseAddress(&value);
  _ReadWriteBarrier();
}

inline void ClobberMemory() { _ReadWriteBarrier(); }

#else
#error "zorvik::DoNotOptimize needs g++, clang++ or MSVC"
#endif

}  // namespace zorvik

#endif  // ZORVIK_DO_NOT_OPTIMIZE_H
