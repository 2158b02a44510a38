// The gate on processes run in pairs: each pair's log ratio, the signed-rank
// test and the interval of the median pair's ratio, and whether an entry is
// decided, so that a sequential run may stop.
#ifndef ZORVIK_SRC_MODEL_PAIRED_COMPARISON_H
#define ZORVIK_SRC_MODEL_PAIRED_COMPARISON_H

#include <cstddef>
#include <vector>

#include "model/comparison.h"
#include "model/measured_run.h"

namespace zorvik {
namespace model {

// What the pairs' log ratios say, at a level alpha.
struct PairedFigures {
  std::size_t pairs;
  // exp of the Hodges-Lehmann centre of the log ratios, and its interval at
  // 1 - alpha with the coverage it has.
  double ratio;
  double low;
  double high;
  double coverage;
  // The signed-rank test's two-sided p-value.
  double pValue;
  // The smallest change, as a share, that the test finds at alpha in 80 % of
  // runs at these pairs' spread (1.4826 times their median absolute
  // deviation, normal noise, the signed-rank test's efficiency of 3 / pi);
  // infinite when these pairs cannot reach alpha, NaN below 2 pairs.
  double detectable;
};
[[nodiscard]] PairedFigures JudgeLogRatios(const std::vector<double>& logRatios, double alpha);

// log(after / before) of each process's median, process i before with
// process i after, in ascending order of process; a process missing on
// either side, or a median that is not positive, gives none.
[[nodiscard]] std::vector<double> PairLogRatios(const MeasuredEntry& before,
                                                const MeasuredEntry& after);

// The comparison at one look. `before` and `after` hold every process that
// gave results; `pairedBefore` and `pairedAfter` the processes of complete
// pairs, pair i as process i of each. An entry whose pairs can reach `alpha`
// is judged by them (test PairedProcesses): faster, slower or failed as the
// U test judges, else unchanged when its interval holds 1. The others are
// judged as CompareRuns judges them at `alpha`.
[[nodiscard]] Comparison CompareAtLook(const MeasuredRun& before, const MeasuredRun& after,
                                       const MeasuredRun& pairedBefore,
                                       const MeasuredRun& pairedAfter, const GateSettings& settings,
                                       double alpha);

// A sequential run fails an entry at the first look whose test failed it:
// each look spends its share of alpha once, so a later look that no longer
// fails it takes nothing back. The entries of `comparison` that `failures`
// holds failed are replaced by those failed ones, and `failures` takes in
// the entries that this comparison failed.
void KeepFailures(Comparison& comparison, std::vector<EntryComparison>& failures);

// Whether more processes could change the entry's verdict in a way that
// matters: with a limit (--fail-above), an entry is decided once it failed,
// or once its pairs' interval lies below the limit, so that it can no
// longer fail; without one, once its test is significant. Entries that no
// test judges for want of times or samples (failed, added, removed, medians
// only) are decided; those too few to test are not.
[[nodiscard]] bool Decided(const EntryComparison& entry, const GateSettings& settings,
                           double alpha);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_PAIRED_COMPARISON_H
