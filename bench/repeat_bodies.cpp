// The table of repeated work's bodies, out of line for both harnesses alike.
#include "repeat_bodies.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace zorvik_bench {

std::vector<int> ShuffledBy(std::int64_t n, std::uint64_t seed) {
  std::vector<int> values(static_cast<std::size_t>(n));
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937_64(seed));
  return values;
}

void SortInPlace(int* values, std::int64_t size) { std::sort(values, values + size); }

double SineChain(double start) {
  double value = start;
  for (int turn = 0; turn < 400; ++turn) {
    value = std::sin(value) + 1.0;
  }
  return value;
}

}  // namespace zorvik_bench
