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

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

using Row = SummaryRow;
constexpr std::size_t kColumns = std::tuple_size_v<Row>;

std::string Interval(const BenchmarkInfo& info) {
  const auto interval = info.getPerCallRatioInterval();
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

Row RowOf(const model::EntryFigures& figures, TimeUnit unit) {
  const BenchmarkInfo& info = *figures.entry.record;
  const std::string name = info.getShort() + (figures.warnings.empty() ? "  " : " !");
  if (info.getState() != EntryState::Ran) {
    return {name, "-", StateText(info.getState()), "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = info.getPerCallRatio();
  return {name,
          std::to_string(info.getSamples()),
          TimeText(perCall.min, unit),
          TimeText(perCall.median, unit),
          perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median) : "-",
          ratio ? ThreeDigits(*ratio) + Interval(info) : ""};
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
                  const std::vector<model::EntryFigures>& figures, TimeUnit unit) {
  const std::vector<Row> rows = SummaryRows(figures, unit);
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
  for (const Row& row : rows) {
    std::string line = "  " + row[0] + std::string(widths[0] - row[0].size(), ' ');
    for (std::size_t column = 1; column < kColumns; ++column) {
      line += "  " + std::string(widths[column] - row[column].size(), ' ') + row[column];
    }
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    stream << line << '\n';
  }
  const std::vector<model::FamilyFit> families = model::FitFamilies(results);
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
      stream << entry.entry.record->getShort() << ": " << warning.text << '\n';
    }
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
