// The CSV of a run's figures.
#include "reporting/csv_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/instruction_figures.h"
#include "model/user_figures.h"
#include "reporting/json_report.h"
#include "reporting/json_text.h"
#include "reporting/printable_text.h"
#include "reporting/report.h"
#include "reporting/time_unit.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

constexpr const char* kHeading =
    "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,"
    "error_occurred,error_message,aggregate_name,group,kind,state,samples,calls_per_sample,"
    "baseline_ratio,per_call_ratio,per_call_ratio_low,per_call_ratio_high,warnings";

// The counts' columns after zorvik's, in this order, when the run counted
// them under callgrind; the last four with the cache simulation alone.
constexpr std::array<const char*, 5> kCounts = {"instructions", "l1_hits", "ll_hits", "ram_hits",
                                                "estimated_cycles"};

// A text cell: escaped as the console escapes names, so that no control
// character reaches the reader; one that a spreadsheet would take for a
// formula starts with a single quote; quoted where it holds a comma or a
// quote.
std::string Field(const std::string& raw) {
  std::string text = Printable(raw);
  if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) {
    text.insert(0, 1, '\'');
  }
  if (text.find_first_of(",\"") == std::string::npos) {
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

// An absent figure and one that is not finite both end as an empty field.
std::string Number(const std::optional<double>& value) { return value ? Number(*value) : ""; }

// zorvik's columns, the same on every row of an entry.
std::string ZorvikColumns(const model::EntryFigures& figures) {
  const BenchmarkInfo& info = *figures.entry.record;
  const model::EntryResult& result = *figures.entry.result;
  const auto interval = result.perCallRatioInterval;
  std::string warnings;
  for (const model::Warning& warning : figures.warnings) {
    warnings += (warnings.empty() ? "" : "; ") + WarningText(warning);
  }
  return Field(info.getGroupName()) + "," +
         (figures.entry.kind == model::EntryKind::Baseline ? "baseline" : "benchmark") + "," +
         model::StateText(result.state) + "," + std::to_string(result.samples) + "," +
         std::to_string(model::CallsUsed(result)) + "," + Number(result.baselineRatio) + "," +
         Number(result.perCallRatio) + "," +
         (interval ? Number(interval->first) + "," + Number(interval->second) : ",") + "," +
         Field(warnings);
}

}  // namespace

void WriteCsv(std::ostream& out, const std::vector<model::EntryFigures>& figures,
              TimeUnit runUnit) {
  const auto has = [&figures](std::vector<std::uint64_t> model::EntryResult::*counts) {
    return std::any_of(figures.begin(), figures.end(), [counts](const model::EntryFigures& entry) {
      return !((*entry.entry.result).*counts).empty();
    });
  };
  const std::size_t countColumns = has(&model::EntryResult::sampleL1Hits)         ? kCounts.size()
                                   : has(&model::EntryResult::sampleInstructions) ? 1
                                                                                  : 0;
  std::string text = kHeading;
  for (std::size_t column = 0; column < countColumns; ++column) {
    text += std::string(",") + kCounts.at(column);
  }
  text += '\n';
  for (const model::EntryFigures& entry : figures) {
    const BenchmarkInfo& info = *entry.entry.record;
    const TimeUnit unit = UnitOf(info, runUnit);
    const model::Statistics& perCall = entry.perCall;
    const std::string reason = NoTimeReason(*entry.entry.result, perCall);
    const std::size_t runs = IterationRuns(*entry.entry.result, reason);
    const std::string zorvik = ZorvikColumns(entry);
    const auto user = model::FiguresOfRuns(*entry.entry.result, runs);
    const std::string label = Field(entry.entry.result->user.label);
    // Throughput as the JSON's run of the same name has it.
    const auto throughput = [&](double model::Statistics::*statistic) {
      const std::map<std::string, double> figures = statistic == nullptr
                                                        ? model::FiguresOfBest(*entry.entry.result)
                                                        : model::Aggregated(user, statistic);
      const auto of = [&figures](const char* key) {
        const auto found = figures.find(key);
        return found == figures.end() ? std::string() : Number(found->second);
      };
      return of("bytes_per_second") + "," + of("items_per_second");
    };
    // Per call, as the JSON's runs of the same name have them; the smallest
    // run's on the min row.
    const auto countsPerRun = model::CountsOfRuns(*entry.entry.result, runs);
    const auto counts = [&](double model::Statistics::*statistic) {
      const std::map<std::string, double> aggregate = model::Aggregated(
          countsPerRun, statistic == nullptr ? &model::Statistics::min : statistic);
      std::string cells;
      for (std::size_t column = 0; column < countColumns; ++column) {
        const auto found = aggregate.find(kCounts.at(column));
        cells += "," + (found == aggregate.end() ? std::string() : Number(found->second));
      }
      return cells;
    };
    const model::Statistics& cpu = entry.cpuPerCall;
    const auto row = [&](const char* aggregate, double value, double cpuValue, bool share,
                         double model::Statistics::*statistic) {
      // As in the JSON, a figure that is not finite has no row, and a CPU
      // time that is not reads 0.
      if (!std::isfinite(value)) {
        return;
      }
      const auto written = [&](double figure) {
        return Number(std::isfinite(figure) ? (share ? figure : InUnit(figure, unit)) : 0.0);
      };
      text += Field(info.getShort() + "_" + aggregate);
      text += "," + std::to_string(runs);
      text += "," + written(value);
      text += "," + written(cpuValue) + ",";
      text += UnitName(unit);
      text += "," + throughput(statistic) + "," + label + ",false,,";
      text += aggregate;
      text += "," + zorvik + counts(statistic) + "\n";
    };
    if (!reason.empty()) {
      const bool failed = entry.entry.result->state == EntryState::Failed;
      text += Field(info.getShort() + "_min");
      text += failed ? ",0,,,,,,,true," : ",0,,,,,,,false,";
      text += Field(failed ? entry.entry.result->failure : reason);
      text += ",min," + zorvik + std::string(countColumns, ',') + "\n";
      continue;
    }
    if (runs != 0) {
      using model::Statistics;
      row("mean", perCall.mean, cpu.mean, false, &Statistics::mean);
      row("median", perCall.median, cpu.median, false, &Statistics::median);
      row("stddev", perCall.standardDeviation, cpu.standardDeviation, false,
          &Statistics::standardDeviation);
      row("cv", perCall.coefficientOfVariation, cpu.coefficientOfVariation, true,
          &Statistics::coefficientOfVariation);
    }
    row("min", perCall.min, cpu.min, false, nullptr);  // the best sample's
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace report
}  // namespace zorvik
