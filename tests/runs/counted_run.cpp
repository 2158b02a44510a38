// A small suite for --measure=instructions, linked with zorvik::main's entry
// point and the real clock; it runs under valgrind, so its bodies are tiny.
// Counted.One and Counted.Two differ by one add per call, written in
// assembly so that the compiler can neither fold nor merge it (x86-64; the
// two are the same elsewhere). ZORVIK_TEST_COUNTED_END makes Counted.Ends
// call exit ("exit") or abort ("crash") at its first call. Counted.Adds/N
// makes N adds a call.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zorvik/zorvik.h"

namespace {

std::uint64_t value = 0;

// One asm statement either way, so that the value's loads and stores around
// it are the same and only the adds differ.
void Adds(int extra) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (extra == 0) {
    asm volatile("add $1, %0" : "+r"(value));
  } else {
    asm volatile("add $1, %0\n\tadd $1, %0" : "+r"(value));
  }
#else
  (void)extra;
  value = value + 1;
  zorvik::DoNotOptimize(value);
#endif
}

}  // namespace

DECLARE_BENCHMARK(Counted, One, 0, 200) { Adds(0); }
DECLARE_BENCHMARK(Counted, Two, 0, 200) { Adds(1); }
DECLARE_BENCHMARK(Counted, Sum, 0, 50) {
  volatile std::uint64_t sum = 0;
  for (int index = 0; index < 10; ++index) {
    sum = sum + static_cast<std::uint64_t>(index);
  }
}
// Counted.One's body on each of two threads, counted thread by thread.
DECLARE_BENCHMARK_MT(Counted, Threads, 0, 200, zorvik::Threads(2)) { Adds(0); }
// A family whose instructions per call grow with N, for the page's fit.
DECLARE_BENCHMARK_P(Counted, Adds, 0, 20, zorvik::Values(1, 4, 16)) {
  for (std::int64_t index = 0; index < Arg(); ++index) {
    Adds(0);
  }
}
DECLARE_BENCHMARK(Counted, Ends, 0, 10) {
  static const char* const end = std::getenv("ZORVIK_TEST_COUNTED_END");
  if (end != nullptr && std::string(end) == "exit") {
    std::exit(0);
  }
  if (end != nullptr && std::string(end) == "crash") {
    std::abort();
  }
}
