// Two runs compared entry by entry: medians, change, U test and verdict.
#ifndef ZORVIK_SRC_MODEL_COMPARISON_H
#define ZORVIK_SRC_MODEL_COMPARISON_H

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/measured_run.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace model {

// Below this many samples on either side an entry gets no verdict: with 4 a
// side the exact U test cannot go below p = 0.029, with 3 not below 0.1.
constexpr std::size_t kMinimumSamplesForVerdict = 5;

struct GateSettings {
  // An entry slower by more than this many per cent, with p below alpha, fails
  // the comparison; empty: nothing fails.
  std::optional<double> failAbovePercent;
  // The U test's p-value below which a difference counts as real.
  double alpha = kDefaultAlpha;
  // Whether the runs' counted instructions per call are compared, not their
  // times (see count_comparison.h).
  bool counts = false;
};

// What the gate's U test compares. One process's samples move together with
// the offset of that process (code and data placement, the host's phase), so
// their test cannot tell such an offset from a change; each process's median
// can, when each side ran in several processes.
enum class GateTest {
  Samples,         // one process on a side: every sample against every sample
  ProcessMedians,  // 2 or more processes a side: one median per process
  // Processes run in pairs, one before and one after side by side: the log
  // ratio of each pair's medians, whose shared host state cancels.
  PairedProcesses,
};

enum class Verdict {
  WithinNoise,      // tested, p >= alpha (or equal medians)
  Unchanged,        // tested in pairs, p >= alpha, the ratio's interval holds 1
  Faster,           // tested, p < alpha, the median went down
  Slower,           // tested, p < alpha, the median went up, by no more than allowed
  Failed,           // tested, p < alpha, the median went up by more than failAbovePercent
  TooFewSamples,    // a side has fewer than kMinimumSamplesForVerdict samples: not tested
  TooFewProcesses,  // so few processes that the U test cannot reach alpha: not tested
  MediansOnly,      // a side has only a median aggregate, no samples: not tested
  EntryFailed,      // the entry failed in the run after: fails the comparison
  NoTime,           // a side has no time at all: a failed entry, or one without calls
  Added,            // only in the run after
  Removed,          // only in the run before
};

// The figures of an entry not compared in pairs.
constexpr double kNotInPairs = std::numeric_limits<double>::quiet_NaN();

struct EntryComparison {
  std::string name;
  Verdict verdict = Verdict::WithinNoise;
  std::size_t samplesBefore = 0;
  std::size_t samplesAfter = 0;
  // The processes that measured the entry on each side.
  std::size_t processesBefore = 0;
  std::size_t processesAfter = 0;
  GateTest test = GateTest::Samples;
  // Median nanoseconds per call, over processes the median of each process's
  // median; NaN for a side without times.
  double medianBefore = 0.0;
  double medianAfter = 0.0;
  // medianAfter / medianBefore - 1, so 0.2 is 20 % slower; NaN unless both
  // sides have a median.
  double change = 0.0;
  // The two-sided Mann-Whitney U test's p-value (the signed-rank test's in
  // pairs); NaN when not tested.
  double pValue = 0.0;
  // Compared counts: whether every sample of each side counted the same, so
  // that the change alone gives the verdict; else each side's spread, its
  // samples' (largest - smallest) / median, NaN for a side without counts.
  bool exact = false;
  double spreadBefore = 0.0;
  double spreadAfter = 0.0;
  // In pairs: how many, the interval of the median pair's ratio after /
  // before with its coverage, and the smallest change that the pairs' spread
  // lets the test find (as a share, 0.05 for 5 %; infinite when the pairs
  // are too few for any). NaN when not in pairs.
  std::size_t pairs = 0;
  double ratioLow = kNotInPairs;
  double ratioHigh = kNotInPairs;
  double coverage = kNotInPairs;
  double detectable = kNotInPairs;
};

struct Comparison {
  GateSettings settings;
  // The processes of each run, the most that any of its entries has; the test
  // is ProcessMedians when both are 2 or more.
  std::size_t processesBefore = 0;
  std::size_t processesAfter = 0;
  GateTest test = GateTest::Samples;
  // The level that each test was held to: alpha, or in a sequential run its
  // share for the look that decided; and the looks it was shared among.
  double decisionAlpha = kDefaultAlpha;
  std::size_t looks = 1;
  // The pairs of processes, the most that any entry has; 0 when not in pairs.
  std::size_t pairs = 0;
  // Whether the sides were read from files, likely of separate invocations,
  // so that the verdict also carries the spread between invocations.
  bool acrossInvocations = false;
  // The entries of the run after, in its order, then the removed ones in the
  // order of the run before.
  std::vector<EntryComparison> entries;
  // The geometric mean of medianAfter / medianBefore over the entries with a
  // positive, finite ratio; NaN when there is none.
  double geometricMeanRatio = 0.0;
  std::size_t geometricMeanCount = 0;
  // Whether any entry's verdict is Failed.
  bool failed = false;
  // The entries whose verdict is EntryFailed.
  std::size_t entriesFailed = 0;
  // The entries with times on both sides, and those of them compared by
  // median aggregates alone.
  std::size_t withTimes = 0;
  std::size_t mediansOnly = 0;
};

// MeasuredEntry::processes tells the processes apart.
[[nodiscard]] Comparison CompareRuns(const MeasuredRun& before, const MeasuredRun& after,
                                     const GateSettings& settings);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_COMPARISON_H
