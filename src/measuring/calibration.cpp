// Calibration of the calls per sample by growing trial samples.
#include "measuring/calibration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zorvik {
namespace measuring {

namespace {

// A trial is long enough to scale from once it lasts a tenth of the target,
// and at least a microsecond: the clock's step is then at most a few per cent
// of it, even for the shortest targets people give.
constexpr double kScaleFromShare = 0.1;
constexpr double kShortestTrial = 1000.0;
// Never more calls per sample than this. Every real body lasts a microsecond
// well before it; only a clock that stands still gets here.
constexpr double kMostCalls = 1e8;

}  // namespace

std::uint64_t CorrectCallsPerSample(const Trial& trial, std::uint64_t calls,
                                    double targetNanoseconds, const std::atomic<int>* stop) {
  std::array<std::uint64_t, kCheckTrials> lengths{};
  for (std::size_t index = 0; index < lengths.size(); ++index) {
    if (stop != nullptr && stop->load() != 0) {
      return calls;
    }
    // Numbered as the first samples will be, so that a fixture that varies
    // its data per sample does so here too, and does not learn one input.
    std::uint64_t& length = lengths[index];
    length = trial(calls, index);
    // One call already as long as the target: no fewer calls can be made.
    if (calls == 1 && static_cast<double>(length) >= targetNanoseconds) {
      return calls;
    }
  }
  std::sort(lengths.begin(), lengths.end());
  const auto median = static_cast<double>(lengths[kCheckTrials / 2]);
  if (median > 0.0 && std::abs(median - targetNanoseconds) <= kCheckShare * targetNanoseconds) {
    return calls;
  }
  // A body that reads 0 gets the calibration's cap, as it would there.
  const double scaled = median > 0.0
                            ? std::round(static_cast<double>(calls) * targetNanoseconds / median)
                            : kMostCalls;
  return static_cast<std::uint64_t>(std::clamp(scaled, 1.0, kMostCalls));
}

std::uint64_t CalibrateCallsPerSample(const Trial& trial, double targetNanoseconds,
                                      const std::atomic<int>* stop) {
  const double scaleFrom = std::max(kShortestTrial, kScaleFromShare * targetNanoseconds);
  double calls = 1.0;
  for (;;) {
    const auto elapsed = static_cast<double>(trial(static_cast<std::uint64_t>(calls), 0));
    // After a signal the run ends: no further trial, whatever its answer.
    const bool stopped = stop != nullptr && stop->load() != 0;
    if (elapsed >= scaleFrom || calls >= kMostCalls || stopped) {
      // A body slower than the target runs one call per sample.
      const double scaled = elapsed > 0.0 ? std::round(calls * targetNanoseconds / elapsed) : calls;
      return static_cast<std::uint64_t>(std::clamp(scaled, 1.0, kMostCalls));
    }
    // Grow by ten at most, and by less when the trial is close, so that a
    // body whose calls grow dearer does not overshoot by much.
    const double factor = elapsed > 0.0 ? std::clamp(2.0 * scaleFrom / elapsed, 2.0, 10.0) : 10.0;
    calls = std::min(kMostCalls, std::ceil(calls * factor));
  }
}

}  // namespace measuring
}  // namespace zorvik
