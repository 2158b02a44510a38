// Bonferroni's split of alpha over the looks that can use it.
#include "model/sequential_plan.h"

#include <algorithm>
#include <cstddef>

#include "model/process_statistics.h"
#include "model/signed_rank.h"

namespace zorvik {
namespace model {

bool PairsCanReach(std::size_t n, double alpha) {
  return std::min(SmallestSignedRankP(n), SmallestTwoSidedP(n, n)) < alpha;
}

LookPlan PlanLooks(std::size_t maxPairs, std::size_t pairsPerLook, double alpha) {
  LookPlan plan;
  const std::size_t step = std::max<std::size_t>(pairsPerLook, 1);
  for (std::size_t pairs = step; pairs < maxPairs + step; pairs += step) {
    plan.pairs.push_back(std::min(pairs, maxPairs));
  }
  plan.alphas.assign(plan.pairs.size(), 0.0);
  if (plan.pairs.empty()) {
    return plan;
  }
  // More pairs reach smaller levels, so the looks that reach a share are the
  // last ones: the most looks s whose last s all reach alpha / s spend it.
  const std::size_t looks = plan.pairs.size();
  for (std::size_t spending = looks; spending >= 1; --spending) {
    const double share = alpha / static_cast<double>(spending);
    if (PairsCanReach(plan.pairs[looks - spending], share)) {
      std::fill(plan.alphas.end() - static_cast<std::ptrdiff_t>(spending), plan.alphas.end(),
                share);
      plan.spending = spending;
      return plan;
    }
  }
  plan.alphas.back() = alpha;
  plan.spending = 1;
  return plan;
}

}  // namespace model
}  // namespace zorvik
