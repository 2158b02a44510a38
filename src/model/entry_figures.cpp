// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <cmath>

#include "model/number_text.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

// "1 us" for the whole microseconds of a clock that counts them, "20 ns" for
// a finer one.
std::string StepText(double stepNs) {
  const double microseconds = stepNs / 1000.0;
  return microseconds >= 1.0 && microseconds == std::floor(microseconds)
             ? FixedText(microseconds, 0) + " us"
             : FixedText(stepNs, 0) + " ns";
}

void Warn(EntryFigures& figures, const std::vector<double>& samples, double clockStepNs) {
  const EntryResult& result = *figures.entry.result;
  const Statistics& stats = figures.perCall;
  const auto best = static_cast<double>(BestNanoseconds(result));
  if (best < kResolutionSteps * clockStepNs) {
    const std::string step = StepText(clockStepNs);
    figures.warnings.push_back(
        {WarningKind::Resolution,
         (best > 0.0 ? "its best sample lasts " + std::to_string(BestMicroseconds(result)) +
                           " us, so the clock's " + step + " step is " +
                           FixedText(100.0 * clockStepNs / best, 1) + " % of it"
                     : "its best sample reads 0 us, below the clock's " + step + " step") +
             "; raise its calls per sample, or declare them zorvik::kAutoOps"});
  }
  if (stats.median > 0.0 && stats.medianAbsoluteDeviation / stats.median > kNoiseShare) {
    figures.warnings.push_back(
        {WarningKind::Noise,
         "its samples spread by " +
             FixedText(100.0 * stats.medianAbsoluteDeviation / stats.median, 1) +
             " % (median absolute deviation over the median); quiet the "
             "machine, or raise its samples"});
  }
  if (stats.min > 0.0 && stats.median / stats.min > 1.0 + kDriftShare) {
    figures.warnings.push_back(
        {WarningKind::Drift, "its median sample is " +
                                 FixedText(100.0 * (stats.median / stats.min - 1.0), 0) +
                                 " % slower than its best: the host changed speed while it ran; "
                                 "quiet the machine and run it again"});
  }
  const double halves = HalvesRatio(samples);
  if (std::isfinite(halves) && halves > 1.0 + kHalvesShare) {
    figures.warnings.push_back(
        {WarningKind::DriftingHost,
         "the best of its first half of samples and the best of its second half differ by " +
             FixedText(100.0 * (halves - 1.0), 0) +
             " %: the host drifted while it ran; run it again, or lengthen it (--min-time)"});
  }
  const std::optional<double> slowRounds = result.slowRounds;
  if (slowRounds && *slowRounds > 1.0 + kSlowRoundsShare) {
    figures.warnings.push_back(
        {WarningKind::SlowRounds,
         "the entry it was compared with ran " + FixedText(100.0 * (*slowRounds - 1.0), 0) +
             " % slower in its rounds than at its best: the host was slow throughout its "
             "samples, so its own time reads high (its ratio, from the same rounds, holds); "
             "run it again, or lengthen it (--min-time)"});
  }
  const auto timed = static_cast<double>(TotalMicroseconds(result));
  const auto wall = static_cast<double>(Microseconds(result.wallNanoseconds));
  if (PlanOf(*figures.entry.record).samples == 0 && wall > kUntimedFactor * timed) {
    figures.warnings.push_back(
        {WarningKind::UntimedCost,
         "it spent " + FixedText(wall / 1e6, 1) + " s for " + FixedText(timed / 1e6, 1) +
             " s of timed samples: its fixture, SetUp or TearDown cost more than its calls; raise "
             "its calls per sample to " +
             std::to_string(static_cast<std::uint64_t>(std::ceil(
                 static_cast<double>(result.callsPerSample) * wall / std::max(timed, 1.0)))) +
             " or more"});
  }
  const std::optional<double> ratio = result.baselineRatio;
  const std::optional<double> perCallRatio = result.perCallRatio;
  if (ratio && perCallRatio && *ratio != *perCallRatio && std::isfinite(*perCallRatio)) {
    figures.warnings.push_back({WarningKind::CallsDiffer,
                                "its BASELINE line divides whole samples (" + FixedText(*ratio, 4) +
                                    ") of different calls per sample; per "
                                    "call the ratio is " +
                                    FixedText(*perCallRatio, 4)});
  }
}

}  // namespace

EntryFigures FiguresOf(const RunEntry& entry, double clockStepNs) {
  EntryFigures figures{entry, Summarize({}), {}};
  if (entry.result->state != EntryState::Ran) {
    return figures;
  }
  const std::vector<double> perCall = PerCallNanoseconds(*entry.result);
  figures.perCall = Summarize(perCall);
  Warn(figures, perCall, clockStepNs);
  return figures;
}

std::vector<EntryFigures> FiguresOf(const RunResults& results) {
  std::vector<EntryFigures> figures;
  figures.reserve(results.entries.size());
  for (const RunEntry& entry : results.entries) {
    figures.push_back(FiguresOf(entry, results.clockStepNs));
  }
  return figures;
}

}  // namespace model
}  // namespace zorvik
