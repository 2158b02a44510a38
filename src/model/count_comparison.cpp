// Counted instructions through the gate: the change alone where counts repeat.
#include "model/count_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/statistics.h"

namespace zorvik {
namespace model {

namespace {

// The run with its counts in place of its times, so that CompareRuns takes
// them; the processes stay only where they stand beside the counts.
MeasuredRun CountsAsValues(const MeasuredRun& run) {
  MeasuredRun counted = run;
  for (MeasuredEntry& entry : counted) {
    entry.nanoseconds = entry.instructions;
    if (entry.processes.size() != entry.nanoseconds.size()) {
      entry.processes.clear();
    }
  }
  return counted;
}

// (largest - smallest) / median of a side's counts; NaN without any.
double Spread(const std::vector<double>& counts) {
  if (counts.empty()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const auto [smallest, largest] = std::minmax_element(counts.begin(), counts.end());
  const double median = Summarize(counts).median;
  return *largest == *smallest ? 0.0 : (*largest - *smallest) / median;
}

// Counts per call closer than this are one count: a sample's count less the
// loop's own leaves an instruction or two over its calls, and two runs may
// choose different calls per sample.
constexpr double kSameCount = 0.0005;

Verdict ChangeVerdict(const EntryComparison& entry, const GateSettings& settings) {
  if (std::abs(entry.medianAfter - entry.medianBefore) < kSameCount) {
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

}  // namespace

Comparison CompareCounts(const MeasuredRun& before, const MeasuredRun& after,
                         const GateSettings& settings) {
  Comparison comparison = CompareRuns(CountsAsValues(before), CountsAsValues(after), settings);
  std::unordered_map<std::string, const MeasuredEntry*> beforeByName;
  for (const MeasuredEntry& entry : before) {
    beforeByName.emplace(entry.name, &entry);
  }
  std::unordered_map<std::string, const MeasuredEntry*> afterByName;
  for (const MeasuredEntry& entry : after) {
    afterByName.emplace(entry.name, &entry);
  }
  comparison.failed = false;
  for (EntryComparison& entry : comparison.entries) {
    const auto foundBefore = beforeByName.find(entry.name);
    const auto foundAfter = afterByName.find(entry.name);
    const std::vector<double> none;
    const std::vector<double>& countsBefore =
        foundBefore == beforeByName.end() ? none : foundBefore->second->instructions;
    const std::vector<double>& countsAfter =
        foundAfter == afterByName.end() ? none : foundAfter->second->instructions;
    entry.spreadBefore = Spread(countsBefore);
    entry.spreadAfter = Spread(countsAfter);
    // Only an entry that the gate judges takes its verdict from the change:
    // a failed one, one side only or one without counts keep theirs.
    const bool judged = entry.verdict == Verdict::WithinNoise || entry.verdict == Verdict::Faster ||
                        entry.verdict == Verdict::Slower || entry.verdict == Verdict::Failed ||
                        entry.verdict == Verdict::TooFewSamples ||
                        entry.verdict == Verdict::TooFewProcesses;
    entry.exact = judged && entry.spreadBefore == 0.0 && entry.spreadAfter == 0.0;
    if (entry.exact) {
      entry.pValue = std::numeric_limits<double>::quiet_NaN();
      entry.verdict = ChangeVerdict(entry, settings);
    }
    comparison.failed = comparison.failed || entry.verdict == Verdict::Failed;
  }
  return comparison;
}

}  // namespace model
}  // namespace zorvik
