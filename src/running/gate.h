// The regression gate of --compare and zorvik-compare: a saved run compared
// with another, the table printed, and the exit status it gives.
#ifndef ZORVIK_SRC_RUNNING_GATE_H
#define ZORVIK_SRC_RUNNING_GATE_H

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis.h"
#include "model/comparison.h"
#include "model/entry_figures.h"
#include "model/measured_run.h"
#include "model/run_results.h"
#include "reporting/report.h"
#include "running/exit_status.h"

namespace zorvik {
namespace runner {

// Compares the saved run with the one that just ended, as its JSON results
// hold it, and prints the table; the saved entries that the program has but did
// not select are left out. The table goes to `out`. Returns what
// CompareAndPrint returns.
[[nodiscard]] int CompareWithRun(const model::MeasuredRun& before, const model::RunResults& results,
                                 const model::Analysis& analysis,
                                 const model::GateSettings& settings, const std::string& beforePath,
                                 std::ostream& out, ColorMode colors,
                                 model::Comparison* comparison = nullptr);

// Compares the runs, prints the table under the heading `runs` and returns
// the exit status of what it found: kFailedStatus for an entry that failed in
// the run after, kUsageStatus when no entry has times on both sides,
// kSlowerStatus for an entry that failed the gate, by their precedence; else
// kSuccessStatus. Says on standard error,
// after `program` and a colon, why nothing was compared, and that entries
// compared by their medians alone had no significance test.
// When `comparison` is given, it receives the comparison too.
[[nodiscard]] int CompareAndPrint(const model::MeasuredRun& before, const model::MeasuredRun& after,
                                  const model::GateSettings& settings, const std::string& runs,
                                  std::ostream& out, ColorMode colors, const char* program,
                                  model::Comparison* comparison = nullptr);

// Prints a comparison made already, as CompareAndPrint prints its own, and
// returns the same exit status.
[[nodiscard]] int PrintComparisonStatus(model::Comparison compared, const std::string& runs,
                                        std::ostream& out, ColorMode colors, const char* program,
                                        model::Comparison* comparison = nullptr);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_GATE_H
