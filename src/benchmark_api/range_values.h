// The values that Range, Ranges and ThreadRange give between two ends.
#ifndef ZORVIK_SRC_BENCHMARK_API_RANGE_VALUES_H
#define ZORVIK_SRC_BENCHMARK_API_RANGE_VALUES_H

#include <cstdint>
#include <vector>

namespace benchmark {
namespace internal {

// lo, the powers of `multiplier` strictly between lo and hi (for negative
// values, the negated powers, and 0 when the range holds it), then hi.
// Range(8, 1024) gives 8, 64, 512, 1024.
std::vector<std::int64_t> RangeValues(std::int64_t lo, std::int64_t hi, int multiplier);

}  // namespace internal
}  // namespace benchmark

#endif  // ZORVIK_SRC_BENCHMARK_API_RANGE_VALUES_H
