// The regression gate's options: --fail-above and --alpha checked, and the
// gate's settings as Main's options give them.
#ifndef ZORVIK_SRC_CLI_GATE_OPTIONS_H
#define ZORVIK_SRC_CLI_GATE_OPTIONS_H

#include <string>

#include "model/comparison.h"
#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// Whether a value is in its range: --fail-above's a finite number of per
// cent, 0 or more; --alpha's strictly between 0 and 1.
[[nodiscard]] bool ValidPercent(double percent);
[[nodiscard]] bool ValidAlpha(double alpha);

// The usage error of gate options that make no sense together (--fail-above
// without --compare), as one line without the line end; empty when there is
// none.
[[nodiscard]] std::string GateOptionsError(const Options& options);

[[nodiscard]] model::GateSettings GateSettingsOf(const Options& options);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_GATE_OPTIONS_H
