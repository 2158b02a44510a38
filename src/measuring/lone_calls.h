// Single calls timed on a scrubbed branch predictor, beside the calibrated
// calls: whether a body is much faster on repeated work than on fresh work.
#ifndef ZORVIK_SRC_MEASURING_LONE_CALLS_H
#define ZORVIK_SRC_MEASURING_LONE_CALLS_H

#include <atomic>
#include <cstdint>
#include <optional>

#include "measuring/calibration.h"

namespace zorvik {
namespace measuring {

// A sample of many calls repeats one body, and a body that meets the same
// input call after call (a sort of a copy of one fixed array) teaches the
// branch predictor its branches within the first sample: every sample then
// reads a trained processor, and no trend shows it. A lone call after the
// predictor was scrubbed shows the untrained cost.
constexpr int kLoneCallTrials = 5;
// Below this estimated time per call (the target over the calls), a lone
// call of a body twice as slow untrained still lies under a microsecond,
// too close to the clock's cost to be judged: no trial is taken.
constexpr double kShortestCheckedCall = 500.0;

// Times kLoneCallTrials trials of one call each, numbered as the first
// samples (so a fixture that draws its data from SampleSeed() meets fresh data
// in each), each right after ScrubBranchPredictor, and returns their median in
// ns. Nothing when `calls` per sample of about `targetNanoseconds` make each
// call shorter than kShortestCheckedCall, or fewer than kLoneCallTrials calls
// (the trials then cost at most one sample's calls), or once `stop` holds a
// signal's number.
[[nodiscard]] std::optional<double> TimeLoneCalls(const Trial& trial, std::uint64_t calls,
                                                  double targetNanoseconds,
                                                  const std::atomic<int>* stop = nullptr);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_LONE_CALLS_H
