// The regression gate's options, its view of a finished run, and the one path
// from two runs to the table and the exit status.
#include "running/gate.h"

#include <charconv>
#include <cmath>

#include "reporting/comparison_table.h"

namespace zorvik {
namespace runner {

namespace {

bool ParseNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

bool ParsePercent(std::string_view text, double& percent) {
  double value = 0.0;
  if (!ParseNumber(text, value) || value < 0.0) {
    return false;
  }
  percent = value;
  return true;
}

bool ParseAlpha(std::string_view text, double& alpha) {
  double value = 0.0;
  if (!ParseNumber(text, value) || !(value > 0.0 && value < 1.0)) {
    return false;
  }
  alpha = value;
  return true;
}

std::string GateOptionsError(const Options& options) {
  if (options.comparePath.empty() && options.failAbovePercent) {
    return "--fail-above needs --compare=BEFORE.json";
  }
  if (options.failAbovePercent &&
      !(std::isfinite(*options.failAbovePercent) && *options.failAbovePercent >= 0.0)) {
    return "--fail-above: the per cent must be a finite number of 0 or more";
  }
  if (!(options.alpha > 0.0 && options.alpha < 1.0)) {
    return "--alpha: alpha must lie strictly between 0 and 1";
  }
  return "";
}

model::GateSettings GateSettingsOf(const Options& options) {
  model::GateSettings settings;
  settings.failAbovePercent = options.failAbovePercent;
  settings.alpha = options.alpha;
  return settings;
}

model::MeasuredRun MeasuredRunOf(const model::RunResults& results) {
  model::MeasuredRun run;
  for (const model::RunEntry& entry : results.entries) {
    const BenchmarkInfo& info = *entry.record;
    model::MeasuredEntry measured{info.getShort(), {}};
    const auto ops = static_cast<double>(info.getOps());
    if (info.getState() == EntryState::Ran && ops > 0.0) {
      // The JSON results' real_time of each sample, computed the same way.
      for (const std::uint64_t microseconds : info.getSampleTimes()) {
        measured.nanoseconds.push_back(static_cast<double>(microseconds) * 1000.0 / ops);
      }
    }
    run.push_back(std::move(measured));
  }
  return run;
}

int CompareAndPrint(const model::MeasuredRun& before, const model::MeasuredRun& after,
                    const model::GateSettings& settings, const std::string& runs,
                    std::ostream& out, report::Colors colors) {
  const model::Comparison comparison = model::CompareRuns(before, after, settings);
  {
    const report::ReportStream stream(out, colors);
    report::PrintComparison(stream, comparison, runs);
  }
  return comparison.failed ? kSlowerStatus : 0;
}

}  // namespace runner
}  // namespace zorvik
