// The gate on pairs of processes.
#include "model/paired_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/process_statistics.h"
#include "model/sequential_plan.h"
#include "model/signed_rank.h"
#include "model/statistics.h"

namespace zorvik {
namespace model {

namespace {

// Judges a comparison by pairs of processes where an entry has enough of them. CompareAtLook takes
// the comparison that CompareRuns makes of the whole runs, then overwrites the entries whose
// complete pairs can reach the look's alpha with figures from PairLogRatios and JudgeLogRatios.
// KeepFailures and Decided work on such a comparison in a sequential run: the first carries
// failures from look to look in a list that the caller keeps, the second tells whether an entry
// can do without more processes. No state is kept here between calls.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The power at which the smallest detectable change is stated.
constexpr double kDetectionPower = 0.8;
// 1.4826 MAD estimates a normal standard deviation.
constexpr double kMadToSigma = 1.4826;

// The pointer leads into `run` itself, so it holds only while the run is left unchanged; null
// means that the run has no entry of that name.
const MeasuredEntry* Find(const MeasuredRun& run, const std::string& name) {
  for (const MeasuredEntry& entry : run) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

// Reads the entry's change, p-value and interval, so these must be set first. The limit is in per
// cent and is compared with the estimate, not the interval: with a limit of 5, a significant
// change of 0.08 fails and one of 0.03 is only slower.
Verdict JudgePaired(const EntryComparison& entry, const GateSettings& settings, double alpha) {
  if (entry.pValue < alpha && entry.change != 0.0) {
    if (entry.change < 0.0) {
      return Verdict::Faster;
    }
    return settings.failAbovePercent && entry.change * 100.0 > *settings.failAbovePercent
               ? Verdict::Failed
               : Verdict::Slower;
  }
  return entry.ratioLow <= 1.0 && entry.ratioHigh >= 1.0 ? Verdict::Unchanged
                                                         : Verdict::WithinNoise;
}

}  // namespace

PairedFigures JudgeLogRatios(const std::vector<double>& logRatios, double alpha) {
  const std::size_t n = logRatios.size();
  PairedFigures figures{n, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  if (n == 0) {
    return figures;
  }
  // Working in logs makes doubling and halving equally far from no change (0.693 and -0.693); exp
  // is increasing, so it keeps the bounds in order.
  const ShiftInterval interval = WalshInterval(logRatios, 1.0 - alpha);
  figures.ratio = std::exp(interval.estimate);
  figures.low = std::exp(interval.low);
  figures.high = std::exp(interval.high);
  figures.coverage = interval.coverage;
  figures.pValue = WilcoxonSignedRank(logRatios).pValue;
  if (n >= 2) {
    const double sigma = kMadToSigma * Summarize(logRatios).medianAbsoluteDeviation;
    const double z = NormalQuantile(1.0 - alpha / 2.0) + NormalQuantile(kDetectionPower);
    const double pi = std::acos(-1.0);
    // At alpha 0.05 z is 1.96 + 0.84 = 2.80; with sigma 0.02 and 16 pairs the exponent is 2.80 *
    // 0.02 * 1.023 / 4 = 0.0143, a detectable change of about 1.4 %.
    figures.detectable =
        SmallestSignedRankP(n) >= alpha
            ? std::numeric_limits<double>::infinity()
            : std::expm1(z * sigma * std::sqrt(pi / 3.0) / std::sqrt(static_cast<double>(n)));
  }
  return figures;
}

std::vector<double> PairLogRatios(const MeasuredEntry& before, const MeasuredEntry& after) {
  const ProcessMedians ofBefore = PerProcessMedians(before);
  const ProcessMedians ofAfter = PerProcessMedians(after);
  std::unordered_map<std::size_t, double> beforeMedian;
  for (std::size_t i = 0; i < ofBefore.processes.size(); ++i) {
    beforeMedian.emplace(ofBefore.processes[i], ofBefore.medians[i]);
  }
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ofAfter.processes.size(); ++i) {
    const auto found = beforeMedian.find(ofAfter.processes[i]);
    // Both medians must be above 0 for the logarithm to be finite, and a NaN fails the test too.
    // Medians of 100 before and 110 after give log 1.1 = 0.095.
    if (found != beforeMedian.end() && found->second > 0.0 && ofAfter.medians[i] > 0.0) {
      ratios.push_back(std::log(ofAfter.medians[i] / found->second));
    }
  }
  return ratios;
}

Comparison CompareAtLook(const MeasuredRun& before, const MeasuredRun& after,
                         const MeasuredRun& pairedBefore, const MeasuredRun& pairedAfter,
                         const GateSettings& settings, double alpha) {
  GateSettings atLook = settings;
  atLook.alpha = alpha;
  Comparison comparison = CompareRuns(before, after, atLook);
  // The look's alpha was only meant for CompareRuns; the result reports the caller's settings,
  // with the level really used in decisionAlpha.
  comparison.settings = settings;
  comparison.decisionAlpha = alpha;
  // The overall failure and the geometric mean are worked out afresh, because the loop may replace
  // the verdicts and changes they rest on.
  comparison.failed = false;
  double logSum = 0.0;
  comparison.geometricMeanCount = 0;
  for (EntryComparison& entry : comparison.entries) {
    const MeasuredEntry* pairBefore = Find(pairedBefore, entry.name);
    const MeasuredEntry* pairAfter = Find(pairedAfter, entry.name);
    // TooFewSamples and TooFewProcesses stay testable, so pairs may still judge an entry that
    // CompareRuns could not.
    const bool testable = entry.verdict != Verdict::EntryFailed &&
                          entry.verdict != Verdict::NoTime && entry.verdict != Verdict::Added &&
                          entry.verdict != Verdict::Removed &&
                          entry.verdict != Verdict::MediansOnly;
    if (testable && pairBefore != nullptr && pairAfter != nullptr) {
      const std::vector<double> logRatios = PairLogRatios(*pairBefore, *pairAfter);
      comparison.pairs = std::max(comparison.pairs, logRatios.size());
      if (PairsCanReach(logRatios.size(), alpha) && SmallestSignedRankP(logRatios.size()) < alpha) {
        const PairedFigures figures = JudgeLogRatios(logRatios, alpha);
        entry.test = GateTest::PairedProcesses;
        entry.pairs = figures.pairs;
        entry.change = figures.ratio - 1.0;
        entry.pValue = figures.pValue;
        entry.ratioLow = figures.low;
        entry.ratioHigh = figures.high;
        entry.coverage = figures.coverage;
        entry.detectable = figures.detectable;
        entry.verdict = JudgePaired(entry, settings, alpha);
        comparison.test = GateTest::PairedProcesses;
      }
    }
    const double ratio = entry.change + 1.0;
    // Entries without a usable ratio are left out of both the sum and the count. Ratios of 1.10
    // and 0.90 give sqrt(0.99), about 0.995.
    if (std::isfinite(ratio) && ratio > 0.0) {
      logSum += std::log(ratio);
      ++comparison.geometricMeanCount;
    }
    comparison.failed = comparison.failed || entry.verdict == Verdict::Failed;
  }
  comparison.geometricMeanRatio =
      comparison.geometricMeanCount == 0
          ? kNaN
          : std::exp(logSum / static_cast<double>(comparison.geometricMeanCount));
  return comparison;
}

void KeepFailures(Comparison& comparison, std::vector<EntryComparison>& failures) {
  for (EntryComparison& entry : comparison.entries) {
    const auto earlier =
        std::find_if(failures.begin(), failures.end(),
                     [&entry](const EntryComparison& failed) { return failed.name == entry.name; });
    if (earlier != failures.end()) {
      // The whole entry is replaced, so its figures remain those of the look that failed it, and
      // the line after the branches then fails this comparison as well.
      entry = *earlier;
    } else if (entry.verdict == Verdict::Failed) {
      failures.push_back(entry);
    }
    comparison.failed = comparison.failed || entry.verdict == Verdict::Failed;
  }
}

bool Decided(const EntryComparison& entry, const GateSettings& settings, double alpha) {
  switch (entry.verdict) {
    case Verdict::EntryFailed:
    case Verdict::NoTime:
    case Verdict::Added:
    case Verdict::Removed:
    case Verdict::MediansOnly:
    case Verdict::Failed:
      return true;
    case Verdict::TooFewSamples:
    case Verdict::TooFewProcesses:
      return false;
    case Verdict::WithinNoise:
    case Verdict::Unchanged:
    case Verdict::Faster:
    case Verdict::Slower:
      break;
  }
  if (!settings.failAbovePercent) {
    return entry.pValue < alpha;
  }
  if (entry.test == GateTest::PairedProcesses) {
    // The interval's upper end decides: with a limit of 5, a high ratio of 1.04 is settled and one
    // of 1.06 is not, whatever the verdict.
    return entry.ratioHigh - 1.0 < *settings.failAbovePercent / 100.0;
  }
  // An entry not judged by pairs is settled only when faster; one that is slower but within the
  // limit may yet fail.
  return entry.verdict == Verdict::Faster;
}

}  // namespace model
}  // namespace zorvik
