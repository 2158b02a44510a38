// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/interrupted_samples.h"
#include "model/process_statistics.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"
#include "model/sample_trend.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace model {

namespace {

// Compares the totals, so that a CPU clock with a coarse step (Windows's)
// still gives a fair figure over many samples. A body that reports its times
// has no wall time of its own to compare. A CPU time that holds paused spans
// may exceed the wall time by their work; below it, the loop still waited.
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
  if (result.cpuHoldsPauses && cpuPerThread > wall) {
    return;
  }
  if (wall > 0.0 && gap > kWaitingShare * wall && gap > kCpuReadingNanoseconds * samples) {
    // Judged over all samples, told in the medians that the summary shows.
    Warning warning{WarningKind::Waiting, figures.cpuPerCall.median, figures.perCall.median};
    warning.threads = figures.entry.record->getThreads();
    warning.waits = cpuPerThread < wall;
    figures.warnings.push_back(warning);
  }
}

// A body whose reported times stand for its calls is judged by them alone.
void WarnOfNoWork(EntryFigures& figures, double emptyCallNs) {
  const Statistics& stats = figures.perCall;
  if (!std::isfinite(emptyCallNs) || figures.entry.result->timeReported ||
      !std::isfinite(stats.median)) {
    return;
  }
  if (stats.median <=
      emptyCallNs * (1.0 + kEmptyCallShare) + kEmptyCallSpreads * stats.medianAbsoluteDeviation) {
    figures.warnings.push_back({WarningKind::NoMoreThanEmpty, stats.median, emptyCallNs});
  }
}

// The lone call stands for the untrained cost of a call; the best sample for
// the trained one, as the sample least disturbed by other work, which on a
// busy host also scrubs the predictor now and then. A body that reports its
// times is judged by them alone.
void WarnOfLearning(EntryFigures& figures, double clockStepNs) {
  const EntryResult& result = *figures.entry.result;
  const double best = figures.perCall.min;
  if (!result.loneCallNanoseconds || result.timeReported || !std::isfinite(best) || best <= 0.0) {
    return;
  }
  const double lone = *result.loneCallNanoseconds;
  if (lone < kLoneCallShortestNs || lone < kLoneCallSteps * clockStepNs) {
    return;
  }
  const double untrained = lone - clockStepNs;
  if (untrained > kLoneCallFactor * best) {
    figures.warnings.push_back({WarningKind::LearntWithinSample, untrained, best});
  }
}

void Warn(EntryFigures& figures, const std::vector<double>& samples, double clockStepNs) {
  const EntryResult& result = *figures.entry.result;
  const Statistics& stats = figures.perCall;
  std::vector<Warning>& warnings = figures.warnings;
  // zorvik chose an automatic entry's calls from --sample-time, so that is
  // what its remedies name.
  const bool automatic = PlanOf(*figures.entry.record).callsPerSample == kAutoOps;
  const auto best = static_cast<double>(BestNanoseconds(result));
  if (best < kResolutionSteps * clockStepNs) {
    warnings.push_back({WarningKind::Resolution, clockStepNs, best});
    warnings.back().automatic = automatic;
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
    // The calls per sample that would make the timed time match the wall time,
    // at most the largest count there is.
    const double calls =
        std::ceil(static_cast<double>(result.callsPerSample) * wall / std::max(timed, 1.0));
    warnings.push_back(
        {WarningKind::UntimedCost, wall / 1e6, timed / 1e6,
         calls < 18446744073709551616.0 ? static_cast<std::uint64_t>(calls) : UINT64_MAX});
    warnings.back().automatic = automatic;
    // The sample length that would: each sample's share of the wall time.
    warnings.back().sampleSeconds =
        wall / 1e6 / static_cast<double>(std::max<std::size_t>(result.sampleNanoseconds.size(), 1));
  }
  WarnOfWaiting(figures);
  const std::optional<double> ratio = result.baselineRatio;
  const std::optional<double> perCallRatio = result.perCallRatio;
  if (ratio && perCallRatio && *ratio != *perCallRatio && std::isfinite(*perCallRatio)) {
    warnings.push_back({WarningKind::CallsDiffer, *ratio, *perCallRatio});
  }
  const Plan& plan = PlanOf(*figures.entry.record);
  if (plan.optimised && !*plan.optimised) {
    warnings.push_back({WarningKind::Unoptimised});
  }
  if (plan.ndebug && !*plan.ndebug) {
    warnings.push_back({WarningKind::AssertionsOn});
  }
  if (!result.sampleProcesses.empty()) {
    const ProcessSpread spread = SpreadOf(MeasuredOf(result));
    if (spread.dwarfsWithin) {
      warnings.push_back({WarningKind::ProcessSpread, spread.maxOverMin, spread.withinShare});
      warnings.back().processes = ProcessCount(MeasuredOf(result));
    }
  }
  const std::optional<double> medianRatio = result.medianRatio;
  if (perCallRatio && medianRatio && result.ratioSpread && *medianRatio > 0.0) {
    const double apart = std::abs(std::log(*perCallRatio / *medianRatio));
    if (apart > std::log1p(std::max(kRatioFloorShare, kRatioSpreads * *result.ratioSpread))) {
      warnings.push_back({WarningKind::RatiosDisagree, *perCallRatio, *medianRatio});
    }
  }
}

bool Steady(const SampleTrend& trend, std::size_t samples, double share) {
  return samples >= kTrendMinimumSamples && trend.correlation <= kTrendCorrelation * share &&
         trend.firstOverLast > 1.0 + kTrendShare * share;
}

void Remove(std::vector<Warning>& warnings, WarningKind kind) {
  warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                [kind](const Warning& warning) { return warning.kind == kind; }),
                 warnings.end());
}

// A steady trend is the body's or the host's. Entries that took their samples
// in the same rounds saw the same host: if one of them stayed put, the host
// did not speed up. Outside rounds no entry ran beside it, so the warning
// names the body, the likelier cause, and says how to rule out the host.
void WarnOfTrend(EntryFigures& figures, const std::vector<EntryFigures>& all, bool rounds) {
  if (!Steady(figures.trend, figures.perCall.count, 1.0)) {
    return;
  }
  bool partners = false;
  bool allMoved = true;
  const std::string group = figures.entry.record->getGroupName();
  for (const EntryFigures& other : all) {
    if (!rounds || &other == &figures || group.empty() ||
        other.entry.record->getGroupName() != group || other.perCall.count == 0) {
      continue;
    }
    partners = true;
    allMoved = allMoved && Steady(other.trend, other.perCall.count, 0.5);
  }
  // The spread's, the halves' and the median's warnings come from the same
  // fall and blame the host or the machine for what this says better.
  Remove(figures.warnings, WarningKind::Noise);
  Remove(figures.warnings, WarningKind::DriftingHost);
  Remove(figures.warnings, WarningKind::Drift);
  Warning warning{partners && allMoved ? WarningKind::HostSpedUp : WarningKind::LearnsItsInputs,
                  figures.trend.firstOverLast, figures.trend.correlation};
  warning.partners = partners;
  warning.rounds = rounds;
  figures.warnings.push_back(warning);
}

// One warning per cause: the first of a cause leads, in the order Warn found
// them, and carries the others.
void Fold(std::vector<Warning>& warnings) {
  std::vector<Warning> kept;
  for (Warning& warning : warnings) {
    const WarningCause cause = CauseOf(warning.kind);
    const auto lead = std::find_if(kept.begin(), kept.end(), [cause](const Warning& other) {
      return cause != WarningCause::Own && CauseOf(other.kind) == cause;
    });
    if (lead == kept.end()) {
      kept.push_back(std::move(warning));
    } else {
      lead->folded.push_back(std::move(warning));
    }
  }
  warnings = std::move(kept);
}

}  // namespace

WarningCause CauseOf(WarningKind kind) {
  switch (kind) {
    case WarningKind::Resolution:
    case WarningKind::UntimedCost:
      return WarningCause::ShortSamples;
    case WarningKind::Noise:
    case WarningKind::Drift:
    case WarningKind::DriftingHost:
    case WarningKind::SlowRounds:
      return WarningCause::UnsteadyHost;
    case WarningKind::Unoptimised:
    case WarningKind::AssertionsOn:
      return WarningCause::DebugBuild;
    default:
      return WarningCause::Own;
  }
}

EntryFigures FiguresOf(const RunEntry& entry, double clockStepNs, double emptyCallNs,
                       bool dropInterrupted) {
  EntryFigures figures{entry, Summarize({}), TrendOf({}), {}, Summarize({})};
  if (entry.result->state != EntryState::Ran) {
    return figures;
  }
  const std::vector<bool> interrupted = InterruptedSamples(*entry.result);
  figures.interrupted =
      static_cast<std::size_t>(std::count(interrupted.begin(), interrupted.end(), true));
  const bool every = figures.interrupted == interrupted.size();
  if (dropInterrupted && figures.interrupted != 0 && !every) {
    // The figures and the warnings see the kept samples alone, the wall time
    // in their share, so that the untimed cost is judged as before.
    EntryResult kept = WithoutSamples(*entry.result, interrupted);
    kept.wallNanoseconds =
        static_cast<std::uint64_t>(static_cast<double>(kept.wallNanoseconds) *
                                   static_cast<double>(kept.sampleNanoseconds.size()) /
                                   static_cast<double>(interrupted.size()));
    figures.entry.result = std::make_shared<const EntryResult>(std::move(kept));
    figures.leftOut = figures.interrupted;
  }
  const std::vector<double> perCall = PerCallNanoseconds(*figures.entry.result);
  figures.perCall = Summarize(perCall);
  figures.cpuPerCall = Summarize(PerCallCpuNanoseconds(*figures.entry.result));
  figures.trend = TrendOf(perCall);
  Warn(figures, perCall, clockStepNs);
  WarnOfNoWork(figures, emptyCallNs);
  WarnOfLearning(figures, clockStepNs);
  // The outputs show every sample that was taken.
  figures.entry = entry;
  if (dropInterrupted && figures.interrupted != 0 && every) {
    figures.warnings.push_back(
        {WarningKind::AllInterrupted, static_cast<double>(figures.interrupted), 0.0});
  }
  return figures;
}

std::vector<EntryFigures> FiguresOf(const RunResults& results) {
  std::vector<EntryFigures> figures;
  figures.reserve(results.entries.size());
  for (const RunEntry& entry : results.entries) {
    figures.push_back(
        FiguresOf(entry, results.clockStepNs, results.callOverheadNs, results.dropInterrupted));
  }
  for (EntryFigures& entry : figures) {
    WarnOfTrend(entry, figures, results.roundSeed.has_value());
  }
  for (EntryFigures& entry : figures) {
    Fold(entry.warnings);
  }
  return figures;
}

NoTime NoTimeOf(const EntryResult& result, const Statistics& perCall) {
  switch (result.state) {
    case EntryState::Failed:
      return NoTime::Failed;
    case EntryState::Skipped:
      return NoTime::Skipped;
    case EntryState::NotRun:
      return NoTime::NotRun;
    case EntryState::Ran:
      break;
  }
  if (result.callsPerSample == 0) {
    return NoTime::NoCalls;
  }
  if (perCall.count == 0) {
    return NoTime::NoSamples;
  }
  if (!std::isfinite(perCall.min) || !std::isfinite(perCall.max)) {
    return NoTime::NotFinite;
  }
  return NoTime::None;
}

}  // namespace model
}  // namespace zorvik
