// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"
#include "model/sample_trend.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace model {

namespace {

void Warn(EntryFigures& figures, const std::vector<double>& samples) {
  const BenchmarkInfo& info = *figures.entry.record;
  const Statistics& stats = figures.perCall;
  const auto best = static_cast<double>(info.getRunTime());
  // zorvik chose an automatic entry's calls from --sample-time, so that is
  // what its remedies name.
  const bool automatic = PlanOf(info).ops == kAutoOps;
  const auto seconds = [](double microseconds) {
    return FixedText(microseconds / 1e6, microseconds < 1e4 ? 4 : 2);
  };
  if (best < kResolutionMicroseconds) {
    figures.warnings.push_back(
        {WarningKind::Resolution,
         (best > 0.0
              ? "its best sample lasts " + std::to_string(info.getRunTime()) +
                    " us, so the clock's 1 us step is " + FixedText(100.0 / best, 1) + " % of it"
              : std::string("its best sample reads 0 us, below the clock's 1 us step")) +
             (automatic ? "; lengthen its samples: --sample-time=" +
                              seconds(kResolutionMicroseconds) + " or more"
                        : std::string("; raise its calls per sample, or declare them "
                                      "zorvik::kAutoOps"))});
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
  const std::optional<double> slowRounds = ResultsOf(info).slowRounds;
  if (slowRounds && *slowRounds > 1.0 + kSlowRoundsShare) {
    figures.warnings.push_back(
        {WarningKind::SlowRounds,
         "the entry it was compared with ran " + FixedText(100.0 * (*slowRounds - 1.0), 0) +
             " % slower in its rounds than at its best: the host was slow throughout its "
             "samples, so its own time reads high (its ratio, from the same rounds, holds); "
             "run it again, or lengthen it (--min-time)"});
  }
  const auto timed = static_cast<double>(info.getTotalRunTime());
  const auto wall = static_cast<double>(ResultsOf(info).wallMicroseconds);
  if (PlanOf(info).samples == 0 && wall > kUntimedFactor * timed) {
    figures.warnings.push_back(
        {WarningKind::UntimedCost,
         "it spent " + FixedText(wall / 1e6, 1) + " s for " + FixedText(timed / 1e6, 1) +
             " s of timed samples: its fixture, SetUp or TearDown cost more than its calls; " +
             (automatic
                  ? "lengthen its samples: --sample-time=" +
                        seconds(wall / static_cast<double>(std::max<std::size_t>(
                                           info.getSampleTimes().size(), 1))) +
                        " or more"
                  : "raise its calls per sample to " +
                        std::to_string(static_cast<std::uint64_t>(std::ceil(
                            static_cast<double>(info.getOps()) * wall / std::max(timed, 1.0)))) +
                        " or more")});
  }
  const std::optional<double> ratio = info.getBaselineRatio();
  const std::optional<double> perCallRatio = info.getPerCallRatio();
  if (ratio && perCallRatio && *ratio != *perCallRatio && std::isfinite(*perCallRatio)) {
    figures.warnings.push_back({WarningKind::CallsDiffer,
                                "its BASELINE line divides whole samples (" + FixedText(*ratio, 4) +
                                    ") of different calls per sample; per "
                                    "call the ratio is " +
                                    FixedText(*perCallRatio, 4)});
  }
  const Plan& plan = PlanOf(info);
  if (plan.optimised && !*plan.optimised) {
    figures.warnings.push_back(
        {WarningKind::Unoptimised,
         "the file that declares it was compiled without optimisation, so its times are those "
         "of a debug build; build it with optimisation (-O2, a Release build)"});
  }
  if (plan.ndebug && !*plan.ndebug) {
    figures.warnings.push_back(
        {WarningKind::AssertionsOn,
         "the file that declares it was compiled without NDEBUG, so the assert() calls it "
         "reaches are timed with it; define NDEBUG (a Release build does)"});
  }
  const Results& results = ResultsOf(info);
  if (perCallRatio && results.medianRatio && results.ratioSpread && *results.medianRatio > 0.0) {
    const double apart = std::abs(std::log(*perCallRatio / *results.medianRatio));
    if (apart > std::log1p(std::max(kRatioFloorShare, kRatioSpreads * *results.ratioSpread))) {
      figures.warnings.push_back(
          {WarningKind::RatiosDisagree,
           "its ratio of best samples (" + FixedText(*perCallRatio, 3) +
               ") and its ratio of medians (" + FixedText(*results.medianRatio, 3) +
               ") differ by more than their noise allows: a best sample, its own or its "
               "baseline's, lies far from the rest; read the ratio of medians"});
    }
  }
}

bool Steady(const SampleTrend& trend, std::size_t samples, double share) {
  return samples >= kTrendMinimumSamples && trend.correlation <= kTrendCorrelation * share &&
         trend.firstOverLast > 1.0 + kTrendShare * share;
}

std::string TrendText(const EntryFigures& figures) {
  return "its samples got steadily faster as it ran, the first quarter's median " +
         FixedText(100.0 * (figures.trend.firstOverLast - 1.0), 0) +
         " % above the last quarter's (rank correlation with the sample's index " +
         FixedText(figures.trend.correlation, 2) + ")";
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
  if (partners && allMoved) {
    figures.warnings.push_back(
        {WarningKind::HostSpedUp, TrendText(figures) +
                                      ", and so did every entry of its rounds: the host sped up "
                                      "while they ran; warm it up (--warmup), or run it again"});
    return;
  }
  figures.warnings.push_back(
      {WarningKind::LearnsItsInputs,
       TrendText(figures) + (partners ? ", while the entries of its rounds did not" : "") +
           ": the body gets faster as it repeats the same work; vary its inputs per sample "
           "(SampleIndex(), SampleSeed() in SetUp)" +
           (rounds ? "" : "; --interleave tells this apart from a host that sped up")});
}

}  // namespace

EntryFigures FiguresOf(const RunEntry& entry) {
  EntryFigures figures{entry, Summarize({}), TrendOf({}), {}};
  const BenchmarkInfo& info = *entry.record;
  if (info.getState() != EntryState::Ran) {
    return figures;
  }
  const auto ops = static_cast<double>(info.getOps());
  std::vector<double> perCall;
  perCall.reserve(info.getSampleTimes().size());
  for (const std::uint64_t sample : info.getSampleTimes()) {
    perCall.push_back(static_cast<double>(sample) * 1000.0 / ops);
  }
  figures.perCall = Summarize(perCall);
  figures.trend = TrendOf(perCall);
  Warn(figures, perCall);
  return figures;
}

std::vector<EntryFigures> FiguresOf(const RunResults& results) {
  std::vector<EntryFigures> figures;
  figures.reserve(results.entries.size());
  for (const RunEntry& entry : results.entries) {
    figures.push_back(FiguresOf(entry));
  }
  for (EntryFigures& entry : figures) {
    WarnOfTrend(entry, figures, results.roundSeed.has_value());
  }
  return figures;
}

}  // namespace model
}  // namespace zorvik
