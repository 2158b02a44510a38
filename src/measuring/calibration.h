// The calls per sample that zorvik chooses for an entry declared with kAutoOps.
#ifndef ZORVIK_SRC_MEASURING_CALIBRATION_H
#define ZORVIK_SRC_MEASURING_CALIBRATION_H

#include <atomic>
#include <cstdint>
#include <functional>

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace measuring {

// Times trial samples of 1, then more and more calls, each with a fresh
// fixture, until a trial lasts long enough to scale from, and returns the
// calls that make a sample last about `targetNanoseconds` (at least 1). The
// trials are not recorded anywhere. Once `stop` holds a signal's number, no
// further trial starts and the answer is scaled from the last one.
[[nodiscard]] std::uint64_t CalibrateOps(const BenchmarkInfo& info, double targetNanoseconds,
                                         const std::atomic<int>* stop = nullptr);

// The same with the trials that `trial` takes: the nanoseconds of a sample of
// the calls it is given.
[[nodiscard]] std::uint64_t CalibrateOps(const std::function<std::uint64_t(std::uint64_t)>& trial,
                                         double targetNanoseconds,
                                         const std::atomic<int>* stop = nullptr);

// Samples may land far from `targetNanoseconds` with `calls` from
// CalibrateOps: a body that learns its inputs during the trials runs faster
// once trained. Times kCheckTrials trial samples of `calls`, numbered as the
// first samples, not recorded, and when their median is off the target by
// more than kCheckShare, returns the calls rescaled once by the target over
// that median; otherwise `calls`. After a signal no further trial starts and
// `calls` comes back unchanged.
constexpr int kCheckTrials = 5;
constexpr double kCheckShare = 0.3;
[[nodiscard]] std::uint64_t CorrectOps(const BenchmarkInfo& info, std::uint64_t calls,
                                       double targetNanoseconds,
                                       const std::atomic<int>* stop = nullptr);
// The same with the trials that `trial` takes: the nanoseconds of a sample of
// the calls it is given, on a fixture told it is the sample of that index.
[[nodiscard]] std::uint64_t CorrectOps(
    const std::function<std::uint64_t(std::uint64_t calls, std::uint64_t index)>& trial,
    std::uint64_t calls, double targetNanoseconds, const std::atomic<int>* stop = nullptr);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_CALIBRATION_H
