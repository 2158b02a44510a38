// The regression gate of --compare and zorvik-compare: a saved run compared
// with another, the table printed, and the exit status it gives.
#ifndef ZORVIK_SRC_RUNNING_GATE_H
#define ZORVIK_SRC_RUNNING_GATE_H

#include <ostream>
#include <string>
#include <string_view>

#include "model/comparison.h"
#include "model/measured_run.h"
#include "model/run_results.h"
#include "reporting/report.h"
#include "zorvik/main.h"

namespace zorvik {
namespace runner {

// The exit status of a comparison in which an entry got slower than allowed.
constexpr int kSlowerStatus = 3;

// --fail-above's value: a finite number of per cent, 0 or more.
[[nodiscard]] bool ParsePercent(std::string_view text, double& percent);
// --alpha's value: a number strictly between 0 and 1.
[[nodiscard]] bool ParseAlpha(std::string_view text, double& alpha);

// The usage error of gate options that make no sense as given (--fail-above
// without --compare, values out of range), as one line without the line end;
// empty when there is none.
[[nodiscard]] std::string GateOptionsError(const Options& options);

[[nodiscard]] model::GateSettings GateSettingsOf(const Options& options);

// Per-call times of every sample of the entries that ran; failed and skipped
// entries, and entries without calls, have none.
[[nodiscard]] model::MeasuredRun MeasuredRunOf(const model::RunResults& results);

// Compares the runs, prints the table under the heading `runs` and returns 0,
// or kSlowerStatus when an entry failed the gate.
[[nodiscard]] int CompareAndPrint(const model::MeasuredRun& before, const model::MeasuredRun& after,
                                  const model::GateSettings& settings, const std::string& runs,
                                  std::ostream& out, report::Colors colors);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_GATE_H
