// The gate's four bodies through zorvik's own main, for bench/gate_pairs.py:
// the sine of a hidden value, the sine of a random value, a sort of 64 ints
// and a chain of loads through a table far larger than the caches. Built
// three times: unchanged, and with every 20th or every 10th call of the
// random body running it twice, a real slowdown of that body alone. And once
// more for the gate on counts, with ZORVIK_GATE_EXTRA_ADDS adds more per call
// of the sort, a change of its instructions alone (14, with the load and
// store of their sum 16 instructions: +0.5 %).
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "bodies.h"
#include "keep_result.h"
#include "zorvik/zorvik.h"

#if !defined(ZORVIK_GATE_SLOWER_EVERY)
#define ZORVIK_GATE_SLOWER_EVERY 0  // no slowdown
#endif
#if !defined(ZORVIK_GATE_EXTRA_ADDS)
#define ZORVIK_GATE_EXTRA_ADDS 0  // no more instructions
#endif
// The adds as one asm statement (x86-64), so that each is one instruction
// that the compiler cannot fold; elsewhere a loop of as many rounds.
#define ZORVIK_GATE_TEXT(x) #x
#define ZORVIK_GATE_ADDS(count) ".rept " ZORVIK_GATE_TEXT(count) "\n\tadd $1, %0\n\t.endr"

namespace {

constexpr std::array<int, 64> Shuffled() {
  std::array<int, 64> source{};
  std::uint32_t state = 12345;
  for (int& value : source) {
    state = state * 1664525U + 1013904223U;  // a fixed sequence in every build
    value = static_cast<int>(state >> 8);
  }
  return source;
}

class SortFixture : public zorvik::TestFixture {
 protected:
  static constexpr std::array<int, 64> kSource = Shuffled();
  std::array<int, 64> values{};
  std::uint64_t added = 0;
};

// One random cycle through 16 Mi entries (64 MiB): each load waits for the
// one before and mostly misses every cache.
const std::vector<std::uint32_t>& Cycle() {
  static const std::vector<std::uint32_t> next = [] {
    constexpr std::uint32_t kEntries = 1U << 24;
    std::vector<std::uint32_t> order(kEntries);
    for (std::uint32_t i = 0; i < kEntries; ++i) {
      order[i] = i;
    }
    std::mt19937 generator(21);
    std::shuffle(order.begin() + 1, order.end(), generator);
    std::vector<std::uint32_t> cycle(kEntries);
    for (std::uint32_t i = 0; i < kEntries; ++i) {
      cycle[order[i]] = order[(i + 1) % kEntries];
    }
    return cycle;
  }();
  return next;
}

class LookupFixture : public zorvik::TestFixture {
 protected:
  const std::vector<std::uint32_t>& next = Cycle();
  std::uint32_t position = 0;
};

class CountedFixture : public zorvik::TestFixture {
 protected:
  unsigned calls = 0;
};

}  // namespace

DECLARE_BENCHMARK(Gate, SineOfHidden, 30, zorvik::kAutoOps) { zorvik_bench::SineOfConstant(); }

DECLARE_BENCHMARK_F(Gate, SineOfRandom, CountedFixture, 30, zorvik::kAutoOps) {
  zorvik_bench::SineOfRandom();
  if (ZORVIK_GATE_SLOWER_EVERY != 0 && ++calls % (ZORVIK_GATE_SLOWER_EVERY + 0U) == 0) {
    zorvik_bench::SineOfRandom();
  }
}

DECLARE_BENCHMARK_F(Gate, Sort64, SortFixture, 30, zorvik::kAutoOps) {
  values = kSource;
  std::sort(values.begin(), values.end());
  zorvik_demo::KeepResult(static_cast<float>(values[values.size() / 2]));
  if (ZORVIK_GATE_EXTRA_ADDS != 0) {
#if defined(__x86_64__)
    asm volatile(ZORVIK_GATE_ADDS(ZORVIK_GATE_EXTRA_ADDS) : "+r"(added));
#else
    for (int round = 0; round < ZORVIK_GATE_EXTRA_ADDS; ++round) {
      added = added + 1;
      zorvik::DoNotOptimize(added);
    }
#endif
  }
}

DECLARE_BENCHMARK_F(Gate, Lookup, LookupFixture, 30, zorvik::kAutoOps) {
  position = next[position];
  zorvik_demo::KeepResult(static_cast<float>(position));
}
