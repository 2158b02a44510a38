// The regression gate's options: --fail-above and --alpha read and checked,
// and the gate's settings as Main's options give them.
#ifndef ZORVIK_SRC_CLI_GATE_OPTIONS_H
#define ZORVIK_SRC_CLI_GATE_OPTIONS_H

#include <string>
#include <string_view>

#include "model/comparison.h"
#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// Whether a --fail-above or --alpha value is in its range.
[[nodiscard]] bool ValidPercent(double percent);
[[nodiscard]] bool ValidAlpha(double alpha);
// --fail-above's value: a finite number of per cent, 0 or more.
[[nodiscard]] bool ParsePercent(std::string_view text, double& percent);
// --alpha's value: a number strictly between 0 and 1.
[[nodiscard]] bool ParseAlpha(std::string_view text, double& alpha);

// The usage error of gate options that make no sense together (--fail-above
// without --compare), as one line without the line end; empty when there is
// none.
[[nodiscard]] std::string GateOptionsError(const Options& options);

[[nodiscard]] model::GateSettings GateSettingsOf(const Options& options);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_GATE_OPTIONS_H
