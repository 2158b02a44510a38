// Whether an entry's samples move steadily in one direction as it runs.
#ifndef ZORVIK_SRC_MODEL_SAMPLE_TREND_H
#define ZORVIK_SRC_MODEL_SAMPLE_TREND_H

#include <vector>

namespace zorvik {
namespace model {

struct SampleTrend {
  // Spearman's rank correlation of the samples with their index, in [-1, 1]:
  // -1 when every sample is faster than the one before. Ties take their mean
  // rank. 0 for fewer than 2 samples or samples all equal; NaN for a NaN.
  double correlation;
  // The median of the first quarter of the samples over the median of the last
  // quarter: above 1 when they got faster. 1 for fewer than 4 samples, NaN for
  // a NaN sample or a last quarter whose median is 0.
  double firstOverLast;
};

[[nodiscard]] SampleTrend TrendOf(const std::vector<double>& samples);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_SAMPLE_TREND_H
