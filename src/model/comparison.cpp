// The comparison of two runs and the gate's verdicts.
#include "model/comparison.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/mann_whitney.h"
#include "model/statistics.h"

namespace zorvik {
namespace model {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double MedianOf(const std::vector<double>& values) {
  return values.empty() ? kNaN : Summarize(values).median;
}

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
  if (entry.samplesBefore < kMinimumSamplesForVerdict ||
      entry.samplesAfter < kMinimumSamplesForVerdict) {
    return Verdict::TooFewSamples;
  }
  // A NaN p-value (NaN among the times) is never below alpha.
  if (!(entry.pValue < settings.alpha) || entry.medianAfter == entry.medianBefore) {
    return Verdict::WithinNoise;
  }
  if (entry.medianAfter < entry.medianBefore) {
    return Verdict::Faster;
  }
  if (settings.failAbovePercent && entry.change * 100.0 > *settings.failAbovePercent) {
    return Verdict::Failed;
  }
  return Verdict::Slower;
}

EntryComparison CompareEntry(const MeasuredEntry& before, const MeasuredEntry& after,
                             const GateSettings& settings) {
  EntryComparison entry;
  entry.name = after.name;
  entry.samplesBefore = before.nanoseconds.size();
  entry.samplesAfter = after.nanoseconds.size();
  entry.medianBefore = MedianOf(before.nanoseconds);
  entry.medianAfter = MedianOf(after.nanoseconds);
  entry.change = entry.medianAfter / entry.medianBefore - 1.0;
  entry.pValue = kNaN;
  if (entry.samplesBefore >= kMinimumSamplesForVerdict &&
      entry.samplesAfter >= kMinimumSamplesForVerdict && !before.medianOnly && !after.medianOnly) {
    entry.pValue = MannWhitneyU(after.nanoseconds, before.nanoseconds).pValue;
  }
  entry.verdict = Judge(entry, after.failed, before.medianOnly || after.medianOnly, settings);
  return entry;
}

EntryComparison OneSided(const MeasuredEntry& only, Verdict verdict) {
  EntryComparison entry;
  entry.name = only.name;
  // An entry new in the run after that failed there fails the comparison too.
  entry.verdict = verdict == Verdict::Added && only.failed ? Verdict::EntryFailed : verdict;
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
  double logSum = 0.0;
  for (const MeasuredEntry& entry : after) {
    const auto found = beforeByName.find(entry.name);
    if (found == beforeByName.end()) {
      comparison.entries.push_back(OneSided(entry, Verdict::Added));
      comparison.entriesFailed += entry.failed ? 1 : 0;
      continue;
    }
    EntryComparison compared = CompareEntry(*found->second, entry, settings);
    const double ratio = compared.change + 1.0;
    // Zero medians (a body that the clock cannot see) give no ratio to average.
    if (std::isfinite(ratio) && ratio > 0.0) {
      logSum += std::log(ratio);
      ++comparison.geometricMeanCount;
    }
    comparison.failed = comparison.failed || compared.verdict == Verdict::Failed;
    comparison.entriesFailed += compared.verdict == Verdict::EntryFailed ? 1 : 0;
    if (compared.samplesBefore != 0 && compared.samplesAfter != 0) {
      ++comparison.withTimes;
      comparison.mediansOnly += found->second->medianOnly || entry.medianOnly ? 1 : 0;
    }
    comparison.entries.push_back(std::move(compared));
  }
  for (const MeasuredEntry& entry : before) {
    if (afterByName.count(entry.name) == 0) {
      comparison.entries.push_back(OneSided(entry, Verdict::Removed));
    }
  }
  comparison.geometricMeanRatio =
      comparison.geometricMeanCount == 0
          ? kNaN
          : std::exp(logSum / static_cast<double>(comparison.geometricMeanCount));
  return comparison;
}

}  // namespace model
}  // namespace zorvik
