// The bodies of the table of repeated work: sorts of 1,000 ints over one
// fixed input, one input per sample and one input per call, and two bodies
// that learn nothing from repeats; out of line so that both harnesses call
// the same code.
#ifndef ZORVIK_BENCH_REPEAT_BODIES_H
#define ZORVIK_BENCH_REPEAT_BODIES_H

#include <cstdint>
#include <vector>

namespace zorvik_bench {

// The sorts' size.
constexpr std::int64_t kRepeatSortSize = 1000;

// 0 to n - 1 in the order that `seed` gives.
std::vector<int> ShuffledBy(std::int64_t n, std::uint64_t seed);

// Sorts `size` ints in place.
void SortInPlace(int* values, std::int64_t size);

// 400 dependent sines: no branch that depends on data, a few microseconds.
double SineChain(double start);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_REPEAT_BODIES_H
