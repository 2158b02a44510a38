// Range's values: the two ends and the multiplier's powers between them.
#include "benchmark_api/range_values.h"

#include <algorithm>
#include <limits>

namespace benchmark {
namespace internal {

namespace {

// The powers of `multiplier` within [low, high], 1 <= low, in ascending order.
std::vector<std::int64_t> PowersWithin(std::int64_t low, std::int64_t high, int multiplier) {
  std::vector<std::int64_t> powers;
  const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / multiplier;
  for (std::int64_t power = 1; power <= high; power *= multiplier) {
    if (power >= low) {
      powers.push_back(power);
    }
    if (power > limit) {
      break;  // the next power would not fit
    }
  }
  return powers;
}

}  // namespace

std::vector<std::int64_t> RangeValues(std::int64_t lo, std::int64_t hi, int multiplier) {
  std::vector<std::int64_t> values{lo};
  if (lo >= hi) {
    return values;
  }
  if (lo + 1 < hi) {
    const std::int64_t innerLow = lo + 1;
    const std::int64_t innerHigh = hi - 1;
    if (innerLow < 0) {
      // -(powers within [-min(innerHigh, -1), -innerLow]), from the most negative.
      const std::vector<std::int64_t> negated =
          PowersWithin(-std::min<std::int64_t>(innerHigh, -1), -innerLow, multiplier);
      for (auto power = negated.rbegin(); power != negated.rend(); ++power) {
        values.push_back(-*power);
      }
    }
    if (lo < 0 && hi >= 0) {
      values.push_back(0);
    }
    if (innerHigh > 0) {
      const std::vector<std::int64_t> powers =
          PowersWithin(std::max<std::int64_t>(innerLow, 1), innerHigh, multiplier);
      values.insert(values.end(), powers.begin(), powers.end());
    }
  }
  if (values.back() != hi) {
    values.push_back(hi);
  }
  return values;
}

}  // namespace internal
}  // namespace benchmark
