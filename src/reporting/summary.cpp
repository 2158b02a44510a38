// The summary table and its warnings.
#include "reporting/summary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/families.h"
#include "model/number_text.h"
#include "model/user_figures.h"
#include "reporting/human_units.h"
#include "reporting/time_unit.h"
#include "reporting/user_columns.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

using Row = SummaryRow;

std::string Interval(const BenchmarkInfo& info) {
  const auto interval = info.getMedianRatioInterval();
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

Row RowOf(const model::EntryFigures& figures, TimeUnit unit) {
  const BenchmarkInfo& info = *figures.entry.record;
  const std::string name = info.getShort() + (figures.warnings.empty() ? "  " : " !");
  if (info.getState() != EntryState::Ran) {
    return {name, "-", StateText(info.getState()), "", "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = info.getPerCallRatio();
  const std::optional<double> medianRatio = info.getMedianRatio();
  return {name,
          std::to_string(info.getSamples()),
          TimeText(perCall.min, unit),
          TimeText(perCall.median, unit),
          perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median) : "-",
          ratio ? ThreeDigits(*ratio) : "",
          medianRatio ? ThreeDigits(*medianRatio) + Interval(info) : ""};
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
  bool labels = false;
  const std::vector<UserColumn> userColumns = UserColumns(figures, labels);
  std::vector<Row> rows = {
      {"entry", "samples", "best", "median", "+/-MAD", "best ratio", "median ratio"}};
  for (const UserColumn& column : userColumns) {
    rows[0].push_back(Heading(column));
  }
  if (labels) {
    rows[0].emplace_back("label");
  }
  for (const model::EntryFigures& entry : figures) {
    rows.push_back(RowOf(entry, unit));
    const BenchmarkInfo& info = *entry.entry.record;
    for (std::string& cell : UserCells(userColumns, info)) {
      rows.back().push_back(std::move(cell));
    }
    if (labels) {
      rows.back().push_back(model::UserFiguresOf(info).label);
    }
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
  const std::size_t columns = rows[0].size();
  const bool labels = rows[0].back() == "label";
  std::vector<std::size_t> widths(columns, 0);
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < columns; ++column) {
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
    for (std::size_t column = 1; column < columns; ++column) {
      // The label, last, stands to the left of its column; figures to the right.
      const std::string blanks(widths[column] - row[column].size(), ' ');
      line +=
          "  " + (labels && column + 1 == columns ? row[column] + blanks : blanks + row[column]);
    }
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    stream << line << '\n';
  }
  const bool intervals = std::any_of(figures.begin(), figures.end(), [](const auto& entry) {
    return entry.entry.record->getMedianRatioInterval().has_value();
  });
  if (intervals) {
    stream << "  [low, high]: where the rounds' median ratio lies, 95 % sure, from this run's "
              "noise alone; between runs it moves more\n";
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
