// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <cmath>

#include "model/ratio_interval.h"
#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

void Warn(EntryFigures& figures, const std::vector<double>& samples, double clockStepNs) {
  const EntryResult& result = *figures.entry.result;
  const Statistics& stats = figures.perCall;
  std::vector<Warning>& warnings = figures.warnings;
  const auto best = static_cast<double>(BestNanoseconds(result));
  if (best < kResolutionSteps * clockStepNs) {
    warnings.push_back({WarningKind::Resolution, clockStepNs, best});
  }
  if (stats.median > 0.0 && stats.medianAbsoluteDeviation / stats.median > kNoiseShare) {
    warnings.push_back({WarningKind::Noise, stats.medianAbsoluteDeviation / stats.median, 0.0});
  }
  if (stats.min > 0.0 && stats.median / stats.min > 1.0 + kDriftShare) {
    warnings.push_back({WarningKind::Drift, stats.median / stats.min, 0.0});
  }
  const double halves = HalvesRatio(samples);
  if (std::isfinite(halves) && halves > 1.0 + kHalvesShare) {
    warnings.push_back({WarningKind::DriftingHost, halves, 0.0});
  }
  const std::optional<double> slowRounds = result.slowRounds;
  if (slowRounds && *slowRounds > 1.0 + kSlowRoundsShare) {
    warnings.push_back({WarningKind::SlowRounds, *slowRounds, 0.0});
  }
  const auto timed = static_cast<double>(TotalMicroseconds(result));
  const auto wall = static_cast<double>(Microseconds(result.wallNanoseconds));
  if (PlanOf(*figures.entry.record).samples == 0 && wall > kUntimedFactor * timed) {
    // The calls per sample that would make the timed time match the wall time.
    warnings.push_back(
        {WarningKind::UntimedCost, wall / 1e6, timed / 1e6,
         static_cast<std::uint64_t>(
             std::ceil(static_cast<double>(result.callsPerSample) * wall / std::max(timed, 1.0)))});
  }
  const std::optional<double> ratio = result.baselineRatio;
  const std::optional<double> perCallRatio = result.perCallRatio;
  if (ratio && perCallRatio && *ratio != *perCallRatio && std::isfinite(*perCallRatio)) {
    warnings.push_back({WarningKind::CallsDiffer, *ratio, *perCallRatio});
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
