// Lone calls on a scrubbed branch predictor.
#include "measuring/lone_calls.h"

#include <algorithm>
#include <array>

#include "measuring/predictor_scrub.h"

namespace zorvik {
namespace measuring {

// Returns the median of a few one-call trials, scrubbing before each, and gives up without a
// figure if a stop is seen between trials.
std::optional<double> TimeLoneCalls(const Trial& trial, std::uint64_t calls,
                                    double targetNanoseconds, const std::atomic<int>* stop) {
  // With a target of 1,000,000 ns, 4,000 calls leave 250 ns each, under the 500 needed, so no
  // trial runs.
  if (calls < static_cast<std::uint64_t>(kLoneCallTrials) ||
      targetNanoseconds / static_cast<double>(calls) < kShortestCheckedCall) {
    return std::nullopt;
  }
  std::array<std::uint64_t, kLoneCallTrials> lengths{};
  for (std::size_t index = 0; index < lengths.size(); ++index) {
    if (stop != nullptr && stop->load() != 0) {
      return std::nullopt;
    }
    ScrubBranchPredictor();
    lengths[index] = trial(1, index);
  }
  std::sort(lengths.begin(), lengths.end());
  return static_cast<double>(lengths[kLoneCallTrials / 2]);
}

}  // namespace measuring
}  // namespace zorvik
