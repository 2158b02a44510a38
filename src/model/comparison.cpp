// The comparison of two runs and the gate's verdicts.
#include "model/comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/mann_whitney.h"
#include "model/process_statistics.h"
#include "model/statistics.h"

namespace zorvik {
namespace model {

namespace {

// Stands for a figure that cannot be given. Comparisons with it such as < and > are false, which
// Judge and CompareRuns rely on.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double MedianOf(const std::vector<double>& values) {
  return values.empty() ? kNaN : Summarize(values).median;
}

// Whether the U test can judge the entry at all.
bool Testable(const EntryComparison& entry, const GateSettings& settings) {
  if (entry.test == GateTest::ProcessMedians) {
    // With few processes even a complete separation of the two sides cannot reach alpha: 3 against
    // 3 give an exact two-sided p of at least 2 / 20 = 0.1. The comparison is strict, as in Judge.
    return SmallestTwoSidedP(entry.processesBefore, entry.processesAfter) < settings.alpha;
  }
  return entry.samplesBefore >= kMinimumSamplesForVerdict &&
         entry.samplesAfter >= kMinimumSamplesForVerdict;
}

// The order of the checks decides the verdict: a failure in the run after outranks everything, and
// entries without times, with medians only or with too little data leave before the p-value is
// read.
Verdict Judge(const EntryComparison& entry, bool failedAfter, bool mediansOnly,
              const GateSettings& settings) {
  if (failedAfter) {
    return Verdict::EntryFailed;
  }
  if (entry.samplesBefore == 0 || entry.samplesAfter == 0) {
    return Verdict::NoTime;
  }
  if (mediansOnly) {
    return Verdict::MediansOnly;
  }
  if (!Testable(entry, settings)) {
    return entry.test == GateTest::ProcessMedians ? Verdict::TooFewProcesses
                                                  : Verdict::TooFewSamples;
  }
  // A NaN p-value (NaN among the times) is never below alpha.
  if (!(entry.pValue < settings.alpha) || entry.medianAfter == entry.medianBefore) {
    // Equal medians end here even with a small p-value, since they give no direction to report.
    return Verdict::WithinNoise;
  }
  if (entry.medianAfter < entry.medianBefore) {
    return Verdict::Faster;
  }
  // `change` is a fraction and the limit a percentage: medians of 200 and 212 give 0.06, so 6 %,
  // which fails a limit of 5. Without a limit a significant slowdown stays Slower.
  if (settings.failAbovePercent && entry.change * 100.0 > *settings.failAbovePercent) {
    return Verdict::Failed;
  }
  return Verdict::Slower;
}

// Fills the figures first and the verdict last, because Testable and Judge read them from `entry`.
EntryComparison CompareEntry(const MeasuredEntry& before, const MeasuredEntry& after, GateTest test,
                             const GateSettings& settings) {
  EntryComparison entry;
  entry.name = after.name;
  entry.test = test;
  entry.samplesBefore = before.nanoseconds.size();
  entry.samplesAfter = after.nanoseconds.size();
  entry.processesBefore = ProcessCount(before);
  entry.processesAfter = ProcessCount(after);
  // Each side's values: its samples, or one median per process.
  std::vector<double> valuesBefore = before.nanoseconds;
  std::vector<double> valuesAfter = after.nanoseconds;
  // From here the medians and the U test work on one value per process, while the sample counts
  // above still count the raw samples.
  if (test == GateTest::ProcessMedians) {
    valuesBefore = PerProcessMedians(before).medians;
    valuesAfter = PerProcessMedians(after).medians;
  }
  entry.medianBefore = MedianOf(valuesBefore);
  entry.medianAfter = MedianOf(valuesAfter);
  entry.change = entry.medianAfter / entry.medianBefore - 1.0;
  // Stays NaN when the test is not run, so that no p-value is reported for it.
  entry.pValue = kNaN;
  if (!valuesBefore.empty() && !valuesAfter.empty() && !before.medianOnly && !after.medianOnly &&
      Testable(entry, settings)) {
    entry.pValue = MannWhitneyU(valuesAfter, valuesBefore).pValue;
  }
  entry.verdict = Judge(entry, after.failed, before.medianOnly || after.medianOnly, settings);
  return entry;
}

// The largest process count of any entry, 0 for an empty run. Entries with fewer processes are
// still judged by the test this selects, and may end as TooFewProcesses.
std::size_t ProcessesOf(const MeasuredRun& run) {
  std::size_t most = 0;
  for (const MeasuredEntry& entry : run) {
    most = std::max(most, ProcessCount(entry));
  }
  return most;
}

// Expects Added or Removed: any verdict but Added fills the side before.
EntryComparison OneSided(const MeasuredEntry& only, Verdict verdict) {
  EntryComparison entry;
  entry.name = only.name;
  // An entry new in the run after that failed there fails the comparison too.
  entry.verdict = verdict == Verdict::Added && only.failed ? Verdict::EntryFailed : verdict;
  const std::size_t processes = ProcessCount(only);
  (verdict == Verdict::Added ? entry.processesAfter : entry.processesBefore) = processes;
  const double median = MedianOf(only.nanoseconds);
  if (verdict == Verdict::Added) {
    entry.samplesAfter = only.nanoseconds.size();
    entry.medianBefore = kNaN;
    entry.medianAfter = median;
  } else {
    entry.samplesBefore = only.nanoseconds.size();
    entry.medianBefore = median;
    entry.medianAfter = kNaN;
  }
  entry.change = kNaN;
  entry.pValue = kNaN;
  return entry;
}

}  // namespace

Comparison CompareRuns(const MeasuredRun& before, const MeasuredRun& after,
                       const GateSettings& settings) {
  // The maps point into `before` and `after`, which outlive them here. emplace keeps the first
  // entry of a repeated name.
  std::unordered_map<std::string, const MeasuredEntry*> beforeByName;
  for (const MeasuredEntry& entry : before) {
    beforeByName.emplace(entry.name, &entry);
  }
  std::unordered_map<std::string, const MeasuredEntry*> afterByName;
  for (const MeasuredEntry& entry : after) {
    afterByName.emplace(entry.name, &entry);
  }

  Comparison comparison;
  comparison.settings = settings;
  comparison.decisionAlpha = settings.alpha;
  comparison.processesBefore = ProcessesOf(before);
  comparison.processesAfter = ProcessesOf(after);
  // One test serves the whole comparison, so both runs need an entry with at least two processes
  // for the medians to be used.
  comparison.test = comparison.processesBefore >= 2 && comparison.processesAfter >= 2
                        ? GateTest::ProcessMedians
                        : GateTest::Samples;
  // Averaging logarithms makes opposite changes cancel: ratios of 2 and 0.5 give a geometric mean
  // of 1.
  double logSum = 0.0;
  for (const MeasuredEntry& entry : after) {
    const auto found = beforeByName.find(entry.name);
    if (found == beforeByName.end()) {
      comparison.entries.push_back(OneSided(entry, Verdict::Added));
      comparison.entriesFailed += entry.failed ? 1 : 0;
      continue;
    }
    EntryComparison compared = CompareEntry(*found->second, entry, comparison.test, settings);
    // Undoes the - 1 in `change`, giving the median after over the median before. Whatever the
    // verdict, a usable ratio enters the mean.
    const double ratio = compared.change + 1.0;
    // Zero medians (a body that the clock cannot see) give no ratio to average.
    if (std::isfinite(ratio) && ratio > 0.0) {
      logSum += std::log(ratio);
      ++comparison.geometricMeanCount;
    }
    // Only a slowdown beyond the limit sets `failed`; entries that failed to run are counted
    // apart.
    comparison.failed = comparison.failed || compared.verdict == Verdict::Failed;
    comparison.entriesFailed += compared.verdict == Verdict::EntryFailed ? 1 : 0;
    // mediansOnly is counted inside this branch, so it never exceeds withTimes.
    if (compared.samplesBefore != 0 && compared.samplesAfter != 0) {
      ++comparison.withTimes;
      comparison.mediansOnly += found->second->medianOnly || entry.medianOnly ? 1 : 0;
    }
    comparison.entries.push_back(std::move(compared));
  }
  // Removed entries follow those of the run after, in the order of the run before.
  for (const MeasuredEntry& entry : before) {
    if (afterByName.count(entry.name) == 0) {
      comparison.entries.push_back(OneSided(entry, Verdict::Removed));
    }
  }
  // Without any ratio the mean is NaN, since exp(0) = 1 would read as no change.
  comparison.geometricMeanRatio =
      comparison.geometricMeanCount == 0
          ? kNaN
          : std::exp(logSum / static_cast<double>(comparison.geometricMeanCount));
  return comparison;
}

}  // namespace model
}  // namespace zorvik
