// The bodies of the complexity table: a sort of shuffled integers and a sum,
// defined in a translation unit of their own so that both harnesses call the
// same code.
#ifndef ZORVIK_BENCH_COMPLEXITY_BODIES_H
#define ZORVIK_BENCH_COMPLEXITY_BODIES_H

#include <cstdint>
#include <vector>

namespace zorvik_bench {

// 0 to n - 1 in an order fixed by a seed.
std::vector<int> Shuffled(std::int64_t n);

// Copies `from` into `into`, of the same size, and sorts it with std::sort:
// N log N, plus the copy's N.
void SortCopy(const std::vector<int>& from, std::vector<int>& into);

// The sum of every value: N.
long long Sum(const std::vector<int>& values);

// The curves as Google Benchmark's JSON names them, in the order of zorvik's
// model::Curve, so that both harnesses hand a curve on as its index.
constexpr const char* kCurveNames[] = {"(1)", "lgN", "N", "NlgN", "N^2", "N^3"};

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_COMPLEXITY_BODIES_H
