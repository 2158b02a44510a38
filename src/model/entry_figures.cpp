// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <cmath>

#include "model/ratio_interval.h"
#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

// Compares the totals, so that a CPU clock with a coarse step (Windows's)
// still gives a fair figure over many samples. A body that reports its times
// has no wall time of its own to compare.
void WarnOfWaiting(EntryFigures& figures) {
  const EntryResult& result = *figures.entry.result;
  if (result.timeReported || result.callsPerSample == 0 ||
      result.sampleCpuNanoseconds.size() != result.sampleNanoseconds.size()) {
    return;
  }
  double wall = 0.0;
  double cpu = 0.0;
  for (std::size_t index = 0; index < result.sampleNanoseconds.size(); ++index) {
    wall += static_cast<double>(result.sampleNanoseconds[index]);
    cpu += static_cast<double>(result.sampleCpuNanoseconds[index]);
  }
  const auto threads = static_cast<double>(figures.entry.record->getThreads());
  const double cpuPerThread = cpu / threads;
  const double gap = std::fabs(cpuPerThread - wall);
  const auto samples = static_cast<double>(result.sampleNanoseconds.size());
  if (wall > 0.0 && gap > kWaitingShare * wall && gap > kCpuReadingNanoseconds * samples) {
    const double calls = samples * static_cast<double>(result.callsPerSample);
    figures.warnings.push_back({WarningKind::Waiting, cpuPerThread / calls, wall / calls});
  }
}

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
  WarnOfWaiting(figures);
  const std::optional<double> ratio = result.baselineRatio;
  const std::optional<double> perCallRatio = result.perCallRatio;
  if (ratio && perCallRatio && *ratio != *perCallRatio && std::isfinite(*perCallRatio)) {
    warnings.push_back({WarningKind::CallsDiffer, *ratio, *perCallRatio});
  }
}

}  // namespace

EntryFigures FiguresOf(const RunEntry& entry, double clockStepNs) {
  EntryFigures figures{entry, Summarize({}), {}, Summarize({})};
  if (entry.result->state != EntryState::Ran) {
    return figures;
  }
  const std::vector<double> perCall = PerCallNanoseconds(*entry.result);
  figures.perCall = Summarize(perCall);
  figures.cpuPerCall = Summarize(PerCallCpuNanoseconds(*entry.result));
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
