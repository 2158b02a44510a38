// Where a series of figures changed level: E-divisive means, each split kept
// only when a permutation test finds it significant; and whether the newest
// value of a series stands out from the values since its last change.
#ifndef ZORVIK_SRC_MODEL_CHANGE_POINTS_H
#define ZORVIK_SRC_MODEL_CHANGE_POINTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvik {
namespace model {

struct ChangePointSettings {
  // A split is kept when its permutation p-value is at most this, found
  // and again between its neighbouring change points once all are found.
  double alpha = 0.01;
  // Shuffles per test: with 199, the smallest p-value is 0.005.
  std::size_t permutations = 199;
  // The fewest values on either side of a split.
  std::size_t minimumSegment = 3;
  // The shuffles' seed, so that a series gives the same answer every time.
  std::uint64_t seed = 1;
};

struct ChangePoint {
  // The first value of the new level.
  std::size_t index = 0;
  double pValue = 1.0;
  // The medians of the segments before and after it, as found with the other
  // change points, and after / before - 1 with an interval from the order
  // statistics of the two medians (at least 95 % each where the segments
  // allow).
  double before = 0.0;
  double after = 0.0;
  double change = 0.0;
  double changeLower = 0.0;
  double changeUpper = 0.0;
};

// The change points in ascending order of index. Values must be finite.
[[nodiscard]] std::vector<ChangePoint> FindChangePoints(const std::vector<double>& series,
                                                        const ChangePointSettings& settings = {});

// The divergence of the split before `split`: the energy statistic
// tau (n - tau) / n * (2 E|X - Y| - E|X - X'| - E|Y - Y'|) of the values
// before and from it. Exposed for its tests.
[[nodiscard]] double SplitDivergence(const std::vector<double>& values, std::size_t split);

// The newest value against the values since the series' last change point
// before it (the newest not counted in finding them).
struct NewestJudgement {
  // The values it was judged against.
  std::size_t history = 0;
  // Their median, and newest / median - 1.
  double median = 0.0;
  double change = 0.0;
  // The exact one-sided p-value of the newest value's rank, (k + 1) / (m + 1)
  // with k of the m values at or above it (slower): below alpha only with
  // 1 / alpha - 1 values or more.
  double pValue = 1.0;
};
[[nodiscard]] NewestJudgement JudgeNewest(const std::vector<double>& series,
                                          const ChangePointSettings& settings = {});

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_CHANGE_POINTS_H
