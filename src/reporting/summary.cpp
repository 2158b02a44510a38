// The summary table and its warnings.
#include "reporting/summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/families.h"
#include "model/number_text.h"
#include "reporting/human_units.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

// The CPU time per call of an entry whose CPU time and wall time differ (its
// Waiting warning), and empty for any other: a column that only such entries
// fill, left out when none does.
std::string CpuCell(const model::EntryFigures& figures) {
  for (const model::Warning& warning : figures.warnings) {
    if (warning.kind == model::WarningKind::Waiting) {
      return HumanTime(figures.cpuPerCall.median);
    }
  }
  return "";
}

std::string Interval(const model::EntryResult& result) {
  const auto interval = result.perCallRatioInterval;
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

Row RowOf(const model::EntryFigures& figures) {
  const BenchmarkInfo& info = *figures.entry.record;
  const model::EntryResult& result = *figures.entry.result;
  const std::string name = info.getShort() + (figures.warnings.empty() ? "  " : " !");
  if (result.state != EntryState::Ran) {
    return {name, "-", StateText(result.state), "", "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = result.perCallRatio;
  return {name,
          std::to_string(result.samples),
          HumanTime(perCall.min),
          HumanTime(perCall.median),
          CpuCell(figures),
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

void WriteSummary(const ReportStream& out, const model::RunResults& results,
                  const model::Analysis& analysis) {
  const std::vector<model::EntryFigures>& figures = analysis.figures;
  const double callOverheadNs = results.callOverheadNs;
  constexpr std::size_t kCpuColumn = 4;
  std::vector<Row> rows = {{"entry", "samples", "best", "median", "", "+/-MAD", "ratio"}};
  std::string reported;
  for (const model::EntryFigures& entry : figures) {
    rows.push_back(RowOf(entry));
    if (!rows.back()[kCpuColumn].empty()) {
      rows.front()[kCpuColumn] = "cpu";
    }
    if (entry.entry.result->timeReported) {
      reported += (reported.empty() ? " " : ", ") + entry.entry.record->getShort();
    }
  }
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }

  std::ostream& stream = out.stream();
  out.Paint(ConsoleColor::GreenBright);
  stream << "Summary, per call";
  if (std::isfinite(callOverheadNs)) {
    stream << " (one call of an empty body costs " << HumanTime(callOverheadNs)
           << " through zorvik here)";
  }
  if (results.roundSeed) {
    stream << ", groups sampled in rounds (seed " << *results.roundSeed << ")";
  }
  stream << ":";
  out.Paint(ConsoleColor::Default);
  stream << '\n';
  for (const Row& row : rows) {
    std::string line = "  " + row[0] + std::string(widths[0] - row[0].size(), ' ');
    for (std::size_t column = 1; column < kColumns; ++column) {
      if (widths[column] != 0) {
        line += "  " + std::string(widths[column] - row[column].size(), ' ') + row[column];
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
