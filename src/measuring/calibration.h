// The calls per sample that zorvik chooses for an entry declared with kAutoOps.
#ifndef ZORVIK_SRC_MEASURING_CALIBRATION_H
#define ZORVIK_SRC_MEASURING_CALIBRATION_H

#include <atomic>
#include <cstdint>
#include <functional>

namespace zorvik {
namespace measuring {

// The nanoseconds of one trial sample of `calls` calls, on a fresh fixture
// told it is the sample of `index`; trials are not recorded anywhere.
using Trial = std::function<std::uint64_t(std::uint64_t calls, std::uint64_t index)>;

// Times trials of 1, then more and more calls, all numbered 0, until one
// lasts long enough to scale from, and returns the calls that make a sample
// last about `targetNanoseconds` (at least 1). Once `stop` holds a signal's
// number, no further trial starts and the answer is scaled from the last one.
[[nodiscard]] std::uint64_t CalibrateCallsPerSample(const Trial& trial, double targetNanoseconds,
                                                    const std::atomic<int>* stop = nullptr);

// Samples may land far from `targetNanoseconds` with `calls` from
// CalibrateCallsPerSample: a body that learns its inputs during the trials
// runs faster once trained. Times kCheckTrials trials of `calls`, numbered as
// the first samples, and when their median is off the target by more than
// kCheckShare, returns the calls rescaled once by the target over that
// median; otherwise `calls`. After a signal no further trial starts and
// `calls` comes back unchanged.
constexpr int kCheckTrials = 5;
constexpr double kCheckShare = 0.3;
[[nodiscard]] std::uint64_t CorrectCallsPerSample(const Trial& trial, std::uint64_t calls,
                                                  double targetNanoseconds,
                                                  const std::atomic<int>* stop = nullptr);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_CALIBRATION_H
