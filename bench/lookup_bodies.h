// The learning case's body: a binary search in a sorted vector, out of line
// so that every harness calls the same code.
#ifndef ZORVIK_BENCH_LOOKUP_BODIES_H
#define ZORVIK_BENCH_LOOKUP_BODIES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvik_bench {

// The sizes of the family: 256 to 4096, by factors of 2.
constexpr std::int64_t kLookupSizes[] = {256, 512, 1024, 2048, 4096};
// Keys looked up in turn, one per call; then the turn starts over.
constexpr std::size_t kLookupKeys = 1024;

// 0, 2, 4, ... 2 (n - 1): every even key is found, every odd one is not.
std::vector<int> SortedEvens(std::int64_t n);
// kLookupKeys keys in [0, 2n), drawn from the seed.
std::vector<int> LookupKeys(std::int64_t n, std::uint64_t seed);
// The index of the first element not below `key`.
std::size_t LowerBound(const std::vector<int>& sorted, int key);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_LOOKUP_BODIES_H
