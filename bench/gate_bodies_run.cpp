// The gate's four bodies through zorvik's own main, for bench/gate_pairs.py:
// the sine of a hidden value, the sine of a random value, a sort of 64 ints
// and a chain of loads through a table far larger than the caches. Built
// three times: unchanged, and with every 20th or every 10th call of the
// random body running it twice, a real slowdown of that body alone.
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
}

DECLARE_BENCHMARK_F(Gate, Lookup, LookupFixture, 30, zorvik::kAutoOps) {
  position = next[position];
  zorvik_demo::KeepResult(static_cast<float>(position));
}
