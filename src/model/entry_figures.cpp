// Per-call statistics of each entry and the warnings about its figures.
#include "model/entry_figures.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

void Warn(EntryFigures& figures, const std::vector<double>& samples) {
  const BenchmarkInfo& info = *figures.entry.record;
  const Statistics& stats = figures.perCall;
  const auto best = static_cast<double>(info.getRunTime());
  if (best < kResolutionMicroseconds) {
    figures.warnings.push_back(
        {WarningKind::Resolution,
         (best > 0.0
              ? "its best sample lasts " + std::to_string(info.getRunTime()) +
                    " us, so the clock's 1 us step is " + FixedText(100.0 / best, 1) + " % of it"
              : std::string("its best sample reads 0 us, below the clock's 1 us step")) +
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
             " s of timed samples: its fixture, SetUp or TearDown cost more than its calls; raise "
             "its calls per sample to " +
             std::to_string(static_cast<std::uint64_t>(
                 std::ceil(static_cast<double>(info.getOps()) * wall / std::max(timed, 1.0)))) +
             " or more"});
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

}  // namespace

EntryFigures FiguresOf(const RunEntry& entry) {
  EntryFigures figures{entry, Summarize({}), {}};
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
  Warn(figures, perCall);
  return figures;
}

std::vector<EntryFigures> FiguresOf(const RunResults& results) {
  std::vector<EntryFigures> figures;
  figures.reserve(results.entries.size());
  for (const RunEntry& entry : results.entries) {
    figures.push_back(FiguresOf(entry));
  }
  return figures;
}

}  // namespace model
}  // namespace zorvik
