// The summary table and its warnings.
#include "reporting/summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/families.h"
#include "model/number_text.h"
#include "reporting/human_units.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

constexpr std::size_t kColumns = 6;
using Row = std::array<std::string, kColumns>;

std::string Interval(const BenchmarkInfo& info) {
  const auto interval = info.getPerCallRatioInterval();
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

Row RowOf(const model::EntryFigures& figures) {
  const BenchmarkInfo& info = *figures.entry.record;
  const std::string name = Printable(info.getShort()) + (figures.warnings.empty() ? "  " : " !");
  if (info.getState() != EntryState::Ran) {
    return {name, "-", StateText(info.getState()), "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = info.getPerCallRatio();
  return {name,
          std::to_string(info.getSamples()),
          HumanTime(perCall.min),
          HumanTime(perCall.median),
          perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median) : "-",
          ratio ? ThreeDigits(*ratio) + Interval(info) : ""};
}

}  // namespace

std::string FamilyFitLine(const model::FamilyFit& family) {
  return Printable(family.name) + "  ~ " + HumanTime(family.fit.coefficient) + " * " +
         model::CurveText(family.fit.curve) + " (rms " +
         model::FixedText(100.0 * family.fit.rms, 0) + " %" +
         (family.poor ? ", fits no curve well)" : ")");
}

void WriteSummary(const ReportStream& out, const model::RunResults& results,
                  const std::vector<model::EntryFigures>& figures) {
  const double callOverheadNs = results.callOverheadNs;
  std::vector<Row> rows = {{"entry", "samples", "best", "median", "+/-MAD", "ratio"}};
  for (const model::EntryFigures& entry : figures) {
    rows.push_back(RowOf(entry));
  }
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  widths[0] = std::min(widths[0], kMostNameWidth);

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
    std::string line =
        "  " + row[0] + std::string(widths[0] - std::min(widths[0], row[0].size()), ' ');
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
      stream << Printable(entry.entry.record->getShort()) << ": " << warning.text << '\n';
    }
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
