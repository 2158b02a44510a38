// The regression gate's options: --fail-above and --alpha read and checked.
#include "cli/gate_options.h"

#include <charconv>
#include <cmath>

namespace zorvik {
namespace cli {

namespace {

bool ParseNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

bool ValidPercent(double percent) { return std::isfinite(percent) && percent >= 0.0; }

bool ValidAlpha(double alpha) { return alpha > 0.0 && alpha < 1.0; }

bool ParsePercent(std::string_view text, double& percent) {
  double value = 0.0;
  if (!ParseNumber(text, value) || !ValidPercent(value)) {
    return false;
  }
  percent = value;
  return true;
}

bool ParseAlpha(std::string_view text, double& alpha) {
  double value = 0.0;
  if (!ParseNumber(text, value) || !ValidAlpha(value)) {
    return false;
  }
  alpha = value;
  return true;
}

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
  return settings;
}

}  // namespace cli
}  // namespace zorvik
