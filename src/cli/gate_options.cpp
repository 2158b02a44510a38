// The regression gate's options: --fail-above and --alpha checked.
#include "cli/gate_options.h"

#include <cmath>

namespace zorvik {
namespace cli {

// Checks the gate's options and copies them into the settings that the comparison takes. NaN fails
// here, and infinity, which would pass the comparison with 0, is stopped by isfinite.
bool ValidPercent(double percent) { return std::isfinite(percent) && percent >= 0.0; }

// NaN fails both comparisons, so it is refused too.
bool ValidAlpha(double alpha) { return alpha > 0.0 && alpha < 1.0; }

std::string GateOptionsError(const Options& options) {
  if (options.comparePath.empty() && options.failAbovePercent) {
    return "--fail-above needs --compare=BEFORE.json";
  }
  return "";
}

model::GateSettings GateSettingsOf(const Options& options) {
  model::GateSettings settings;
  settings.failAbovePercent = options.failAbovePercent;
  settings.alpha = options.alpha;
  settings.counts = options.measure == Measure::Instructions;
  return settings;
}

}  // namespace cli
}  // namespace zorvik
