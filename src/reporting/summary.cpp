// The summary table and its warnings.
#include "reporting/summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "model/families.h"
#include "model/number_text.h"
#include "reporting/human_units.h"
#include "reporting/time_unit.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

using Row = SummaryRow;
constexpr std::size_t kColumns = std::tuple_size_v<Row>;

// The CPU time per call of an entry whose CPU time and wall time differ (its
// Waiting warning), and empty for any other: a column of the console's table
// that only such entries fill, left out when none does.
std::string CpuCell(const model::EntryFigures& figures, TimeUnit unit) {
  for (const model::Warning& warning : figures.warnings) {
    if (warning.kind == model::WarningKind::Waiting) {
      return TimeText(figures.cpuPerCall.median, unit);
    }
  }
  return "";
}

std::string Interval(const model::EntryResult& result) {
  const auto interval = result.perCallRatioInterval;
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

Row RowOf(const model::EntryFigures& figures, TimeUnit unit) {
  const BenchmarkInfo& info = *figures.entry.record;
  const model::EntryResult& result = *figures.entry.result;
  const std::string name = info.getShort() + (figures.warnings.empty() ? "  " : " !");
  if (result.state != EntryState::Ran) {
    return {name, "-", StateText(result.state), "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = result.perCallRatio;
  return {name,
          std::to_string(result.samples),
          TimeText(perCall.min, unit),
          TimeText(perCall.median, unit),
          perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median) : "-",
          ratio ? ThreeDigits(*ratio) + Interval(result) : ""};
}

}  // namespace

std::string FamilyFitLine(const model::FamilyFit& family) {
  return family.name + "  ~ " + HumanTime(family.fit.coefficient) + " * " +
         model::CurveText(family.fit.curve) + " (rms " +
         model::FixedText(100.0 * family.fit.rms, 0) + " %" +
         (family.poor ? ", fits no curve well)" : ")");
}

std::vector<SummaryRow> SummaryRows(const std::vector<model::EntryFigures>& figures,
                                    TimeUnit unit) {
  std::vector<Row> rows = {{"entry", "samples", "best", "median", "+/-MAD", "ratio"}};
  for (const model::EntryFigures& entry : figures) {
    rows.push_back(RowOf(entry, unit));
  }
  return rows;
}

std::string SummaryHeading(const model::RunResults& results) {
  std::string heading = "Summary, per call";
  if (std::isfinite(results.callOverheadNs)) {
    heading += " (one call of an empty body costs " + HumanTime(results.callOverheadNs) +
               " through zorvik here)";
  }
  if (results.roundSeed) {
    heading += ", groups sampled in rounds (seed " + std::to_string(*results.roundSeed) + ")";
  }
  return heading;
}

void WriteSummary(const ReportStream& out, const model::RunResults& results,
                  const model::Analysis& analysis, TimeUnit unit) {
  const std::vector<model::EntryFigures>& figures = analysis.figures;
  const std::vector<Row> rows = SummaryRows(figures, unit);
  // The CPU column stands after the median, for the heading row and each entry.
  constexpr std::size_t kBeforeCpu = 3;
  std::vector<std::string> cpu = {""};
  std::string reported;
  for (const model::EntryFigures& entry : figures) {
    cpu.push_back(CpuCell(entry, unit));
    if (!cpu.back().empty()) {
      cpu.front() = "cpu";
    }
    if (entry.entry.result->timeReported) {
      reported += (reported.empty() ? " " : ", ") + entry.entry.record->getShort();
    }
  }
  std::size_t cpuWidth = 0;
  for (const std::string& cell : cpu) {
    cpuWidth = std::max(cpuWidth, cell.size());
  }
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }

  std::ostream& stream = out.stream();
  // A line apart and in a colour of its own, so that the heading does not
  // read as part of the report's closing lines.
  stream << '\n';
  out.Paint(ConsoleColor::CyanBright);
  stream << SummaryHeading(results) << ":";
  out.Paint(ConsoleColor::Default);
  stream << '\n';
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Row& row = rows[index];
    std::string line = "  " + row[0] + std::string(widths[0] - row[0].size(), ' ');
    for (std::size_t column = 1; column < kColumns; ++column) {
      line += "  " + std::string(widths[column] - row[column].size(), ' ') + row[column];
      if (column == kBeforeCpu && cpuWidth != 0) {
        line += "  " + std::string(cpuWidth - cpu[index].size(), ' ') + cpu[index];
      }
    }
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    stream << line << '\n';
  }
  if (!reported.empty()) {
    stream << "Times reported by the body (SetCallTime), not read from the clock:" << reported
           << '\n';
  }
  const std::vector<model::FamilyFit>& families = analysis.families;
  if (!families.empty()) {
    stream << "Complexity, per call against N:\n";
    for (const model::FamilyFit& family : families) {
      if (family.poor) {
        out.Paint(ConsoleColor::Yellow);
      }
      stream << "  " << FamilyFitLine(family) << '\n';
      out.Paint(ConsoleColor::Default);
    }
  }
  WriteWarnings(out, figures);
}

void WriteWarnings(const ReportStream& out, const std::vector<model::EntryFigures>& figures) {
  std::ostream& stream = out.stream();
  bool heading = false;
  for (const model::EntryFigures& entry : figures) {
    for (const model::Warning& warning : entry.warnings) {
      if (!heading) {
        stream << "Warnings:\n";
        heading = true;
      }
      out.Paint(ConsoleColor::Yellow);
      stream << "  ! ";
      out.Paint(ConsoleColor::Default);
      stream << entry.entry.record->getShort() << ": " << WarningText(warning) << '\n';
    }
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
