// The looks of a gate that may stop early, and the share of alpha that each
// look's test is held to.
#ifndef ZORVIK_SRC_MODEL_SEQUENTIAL_PLAN_H
#define ZORVIK_SRC_MODEL_SEQUENTIAL_PLAN_H

#include <cstddef>
#include <vector>

namespace zorvik {
namespace model {

struct LookPlan {
  // Per look, in order: the pairs of processes planned by then, and the
  // level its test is held to, 0 for a look whose pairs are too few for any
  // test to reach its share.
  std::vector<std::size_t> pairs;
  std::vector<double> alphas;
  // The looks with a share of alpha.
  std::size_t spending = 0;
};

// A look after every `pairsPerLook` pairs, the last at `maxPairs`. alpha is
// split evenly (Bonferroni) over the most looks that can each reach their
// share, the last ones, as more pairs reach smaller levels: by the exact signed-rank test of the
// pairs or the exact U test of the two sides' processes: whatever the looks' tests have in common,
// the chance that any of them rejects a true null is at most the sum of their levels, alpha. Which
// looks spend is fixed by the pair counts alone, never by the figures. When no look can reach its
// share, the last one spends all of alpha. No pairs give no looks.
[[nodiscard]] LookPlan PlanLooks(std::size_t maxPairs, std::size_t pairsPerLook, double alpha);

// Whether a test on n pairs (or n processes a side) can give p < alpha.
[[nodiscard]] bool PairsCanReach(std::size_t n, double alpha);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_SEQUENTIAL_PLAN_H
