// The registered families and the zorvik entries made of them.
#ifndef ZORVIK_SRC_BENCHMARK_API_FAMILIES_H
#define ZORVIK_SRC_BENCHMARK_API_FAMILIES_H

#include <memory>
#include <vector>

#include "zorvik/benchmark_info.h"

namespace benchmark {
namespace internal {

// Registers the entries of every family registered since the last call, with
// zorvik's run-time registration: each an entry without a group, named as
// Google Benchmark names it. Returns the records of all entries made so far.
const std::vector<std::shared_ptr<zorvik::BenchmarkInfo>>& RegisterEntries();

// Drops every family registered so far. Once entries are made of them (a
// run, or a count of what ran) zorvik's registry keeps them: then it throws
// std::logic_error rather than run them again unasked.
void ClearFamilies();

}  // namespace internal
}  // namespace benchmark

#endif  // ZORVIK_SRC_BENCHMARK_API_FAMILIES_H
