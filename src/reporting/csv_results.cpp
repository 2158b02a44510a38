// The CSV of a run's figures.
#include "reporting/csv_results.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "model/user_figures.h"
#include "reporting/json_report.h"
#include "reporting/json_text.h"
#include "reporting/report.h"
#include "reporting/time_unit.h"

namespace zorvik {
namespace report {

namespace {

constexpr const char* kHeading =
    "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,"
    "error_occurred,error_message,aggregate_name,group,kind,state,samples,calls_per_sample,"
    "baseline_ratio,per_call_ratio,per_call_ratio_low,per_call_ratio_high,warnings\n";

std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c == '"' ? "\"\"" : std::string(1, c);
  }
  return quoted + "\"";
}

// The shortest decimal that reads back as the same double; empty when there
// is no such figure.
std::string Number(double value) { return std::isfinite(value) ? JsonNumber(value) : ""; }

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : ""; }

// zorvik's columns, the same on every row of an entry.
std::string ZorvikColumns(const model::EntryFigures& figures) {
  const BenchmarkInfo& info = *figures.entry.record;
  const auto interval = info.getPerCallRatioInterval();
  std::string warnings;
  for (const model::Warning& warning : figures.warnings) {
    warnings += (warnings.empty() ? "" : "; ") + warning.text;
  }
  return Field(info.getGroupName()) + "," +
         (figures.entry.kind == model::EntryKind::Baseline ? "baseline" : "benchmark") + "," +
         StateText(info.getState()) + "," + std::to_string(info.getSamples()) + "," +
         std::to_string(info.getOps()) + "," + Number(info.getBaselineRatio()) + "," +
         Number(info.getPerCallRatio()) + "," +
         (interval ? Number(interval->first) + "," + Number(interval->second) : ",") + "," +
         Field(warnings);
}

}  // namespace

void WriteCsv(std::ostream& out, const std::vector<model::EntryFigures>& figures, TimeUnit unit) {
  std::string text = kHeading;
  for (const model::EntryFigures& entry : figures) {
    const BenchmarkInfo& info = *entry.entry.record;
    const model::Statistics& perCall = entry.perCall;
    const std::string reason = NoTimeReason(info, perCall);
    const std::size_t runs = IterationRuns(info, reason);
    const std::string zorvik = ZorvikColumns(entry);
    const auto user = model::FiguresOfRuns(info, runs);
    const std::string label = Field(model::UserFiguresOf(info).label);
    // Throughput as the JSON's run of the same name has it.
    const auto throughput = [&](double model::Statistics::*statistic) {
      const std::map<std::string, double> figures =
          statistic == nullptr ? model::FiguresOfBest(info) : model::Aggregated(user, statistic);
      const auto of = [&figures](const char* key) {
        const auto found = figures.find(key);
        return found == figures.end() ? std::string() : Number(found->second);
      };
      return of("bytes_per_second") + "," + of("items_per_second");
    };
    const auto row = [&](const char* aggregate, double value, bool share,
                         double model::Statistics::*statistic) {
      // As in the JSON, a figure that is not finite has no row.
      if (!std::isfinite(value)) {
        return;
      }
      const std::string time = Number(share ? value : InUnit(value, unit));
      text += Field(info.getShort() + "_" + aggregate);
      text += "," + std::to_string(runs);
      text += "," + time;
      text += "," + time + ",";
      text += UnitName(unit);
      text += "," + throughput(statistic) + "," + label + ",false,,";
      text += aggregate;
      text += "," + zorvik + "\n";
    };
    if (!reason.empty()) {
      const bool failed = info.getState() == EntryState::Failed;
      text += Field(info.getShort() + "_min");
      text += failed ? ",0,,,,,,,true," : ",0,,,,,,,false,";
      text += Field(failed ? info.getFailure() : reason);
      text += ",min," + zorvik + "\n";
      continue;
    }
    if (runs != 0) {
      using model::Statistics;
      row("mean", perCall.mean, false, &Statistics::mean);
      row("median", perCall.median, false, &Statistics::median);
      row("stddev", perCall.standardDeviation, false, &Statistics::standardDeviation);
      row("cv", perCall.coefficientOfVariation, true, &Statistics::coefficientOfVariation);
    }
    row("min", perCall.min, false, nullptr);  // the best sample's
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace report
}  // namespace zorvik
