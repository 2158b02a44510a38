// The complexity table's bodies, out of line for both harnesses alike.
#include "complexity_bodies.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace zorvik_bench {

std::vector<int> Shuffled(std::int64_t n) {
  std::vector<int> values(static_cast<std::size_t>(n));
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937(12345));
  return values;
}

void SortCopy(const std::vector<int>& from, std::vector<int>& into) {
  std::copy(from.begin(), from.end(), into.begin());
  std::sort(into.begin(), into.end());
}

long long Sum(const std::vector<int>& values) {
  return std::accumulate(values.begin(), values.end(), 0LL);
}

}  // namespace zorvik_bench
