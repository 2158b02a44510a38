// The sorted data, its keys and the binary search of the learning case.
#include "lookup_bodies.h"

#include <algorithm>
#include <random>

namespace zorvik_bench {

// Ascending by construction, as LowerBound needs: n = 4 gives 0, 2, 4, 6.
std::vector<int> SortedEvens(std::int64_t n) {
  std::vector<int> values(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<int>(2 * i);
  }
  return values;
}

std::vector<int> LookupKeys(std::int64_t n, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  // Both ends are included, so n must be at least 1. For n = 4 keys run from 0 to 7, the odd ones
  // absent from the data.
  std::uniform_int_distribution<int> key(0, static_cast<int>(2 * n - 1));
  std::vector<int> keys(kLookupKeys);
  for (int& k : keys) {
    k = key(engine);
  }
  return keys;
}

// Can return the size itself: key 7 in 0, 2, 4, 6 gives 4.
std::size_t LowerBound(const std::vector<int>& sorted, int key) {
  return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), key) -
                                  sorted.begin());
}

}  // namespace zorvik_bench
