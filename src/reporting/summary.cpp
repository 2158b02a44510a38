// The summary table and its warnings.
#include "reporting/summary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/families.h"
#include "model/process_statistics.h"
#include "model/user_figures.h"
#include "reporting/human_units.h"
#include "reporting/number_text.h"
#include "reporting/printable_text.h"
#include "reporting/time_unit.h"
#include "reporting/user_columns.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;

using Row = SummaryRow;

// The CPU time per call of an entry whose CPU time and wall time differ (its
// Waiting warning), and empty for any other: a column of the console's table
// that only such entries fill, left out when none does.
std::string CpuCell(const model::EntryFigures& figures, TimeUnit unit) {
  // The first Waiting warning settles the cell. The empty string otherwise is a signal too:
  // WriteSummary adds the column only when at least one cell is not empty.
  for (const model::Warning& warning : figures.warnings) {
    if (warning.kind == model::WarningKind::Waiting) {
      return TimeText(figures.cpuPerCall.median, unit);
    }
  }
  return "";
}

// Starts with a blank because RowOf appends it directly to the median ratio, in the same cell.
// Without an interval it adds nothing, so the ratio stands alone.
std::string Interval(const model::EntryResult& result) {
  const auto interval = result.medianRatioInterval;
  return interval ? " [" + ThreeDigits(interval->first) + ", " + ThreeDigits(interval->second) + "]"
                  : "";
}

// Gives exactly seven cells, in the order of the heading row that SummaryRows starts with.
// WriteTable indexes each row by the heading's column count, so a cell added here needs a heading
// there, and the other way round.
Row RowOf(const model::EntryFigures& figures, TimeUnit unit) {
  const BenchmarkInfo& info = *figures.entry.record;
  const model::EntryResult& result = *figures.entry.result;
  // Both endings are two characters long, so the mark for an entry with warnings does not shift
  // its name or widen the column.
  const std::string name = Printable(info.getShort()) + (figures.warnings.empty() ? "  " : " !");
  // An entry that did not run has no figures to show: its state takes the place of the best time,
  // and the empty cells keep the row at seven.
  if (result.state != EntryState::Ran) {
    return {name, "-", model::StateText(result.state), "", "", "", ""};
  }
  const model::Statistics& perCall = figures.perCall;
  const std::optional<double> ratio = result.perCallRatio;
  const std::optional<double> medianRatio = result.medianRatio;
  // The deviation is shown relative to the median: a median of 200 ns with a deviation of 4 ns
  // hands 0.02 to Percent. A median of 0, which a body too fast for the clock can give, would
  // divide by zero, hence the "-".
  return {name,
          std::to_string(result.samples),
          TimeText(perCall.min, unit),
          TimeText(perCall.median, unit),
          perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median) : "-",
          ratio ? ThreeDigits(*ratio) : "",
          medianRatio ? ThreeDigits(*medianRatio) + Interval(result) : ""};
}

// The rows, their columns aligned: names and the label (when `labels`, last)
// to the left, figures to the right.
void WriteTable(std::ostream& stream, const std::vector<Row>& rows, bool labels) {
  // The first row sets the number of columns, so `rows` must hold at least the heading, and no row
  // may have fewer cells than it.
  const std::size_t columns = rows[0].size();
  std::vector<std::size_t> widths(columns, 0);
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < columns; ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  // One very long name must not push every row's figures to the right. A name over the limit is
  // printed whole and shifts its own row only.
  widths[0] = std::min(widths[0], kMostNameWidth);
  for (const Row& row : rows) {
    // The inner min keeps the unsigned subtraction from wrapping: with a width of 30, a name of 35
    // characters gets 30 - 30 = 0 blanks, not a huge count.
    std::string line =
        "  " + row[0] + std::string(widths[0] - std::min(widths[0], row[0].size()), ' ');
    for (std::size_t column = 1; column < columns; ++column) {
      // Cannot wrap, unlike the name's column: these widths are uncapped maxima over the same
      // rows.
      const std::string blanks(widths[column] - row[column].size(), ' ');
      line +=
          "  " + (labels && column + 1 == columns ? row[column] + blanks : blanks + row[column]);
    }
    // Padding after the last visible cell, from empty cells or a short label, is not written.
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    stream << line << '\n';
  }
}

// With samples from 2 or more processes, each entry's figure over processes:
// the median of the processes' medians per call, the order-statistic
// interval of that median over processes with its exact coverage, and how
// far the processes stand apart.
void WriteProcessFigures(std::ostream& stream, const std::vector<model::EntryFigures>& figures,
                         TimeUnit unit) {
  std::vector<Row> rows = {{"entry", "processes", "median", "[low, high]", "sure", "max/min"}};
  for (const model::EntryFigures& entry : figures) {
    const model::EntryResult& result = *entry.entry.result;
    const model::MeasuredEntry measured = model::MeasuredOf(result);
    if (result.state != EntryState::Ran || model::ProcessCount(measured) < 2) {
      continue;
    }
    // 0.95 is what is asked for; the "sure" column prints the coverage reached. Few processes
    // cannot reach it: even the span from the lowest to the highest of n medians holds the true
    // median with a chance of 1 - 2/2^n, 93.75 % for 5 and about 96.9 % for 6.
    const model::ProcessFigure figure = model::FigureOverProcesses(measured, 0.95);
    const TimeUnit shown = UnitOf(*entry.entry.record, unit);
    const model::ProcessSpread spread = model::SpreadOf(measured);
    rows.push_back({Printable(entry.entry.record->getShort()), std::to_string(figure.processes),
                    TimeText(figure.median, shown),
                    "[" + TimeText(figure.interval.lower, shown) + ", " +
                        TimeText(figure.interval.upper, shown) + "]",
                    model::FixedText(100.0 * figure.interval.coverage, 1) + " %",
                    ThreeDigits(spread.maxOverMin)});
  }
  // Only the heading row is there: no entry that ran has samples from two processes, so neither
  // the explanation nor the table is written.
  if (rows.size() == 1) {
    return;
  }
  stream << "Over processes, per call, in this invocation (the median of each process's median; "
            "[low, high] holds the median of processes like these, run in this invocation, as "
            "sure as said; another invocation's figure may land outside it):\n";
  WriteTable(stream, rows, false);
}

// Each entry that the host interrupted, how often and whether its figures
// leave those samples out; nothing for a run that it did not interrupt.
void WriteInterrupted(std::ostream& stream, const std::vector<model::EntryFigures>& figures) {
  bool heading = false;
  for (const model::EntryFigures& entry : figures) {
    if (entry.interrupted == 0) {
      continue;
    }
    // The heading waits for the first interrupted entry, so that a run without one prints nothing.
    if (!heading) {
      stream << "Samples the system interrupted (an involuntary context switch or a CPU "
                "migration while timed):\n";
      heading = true;
    }
    stream << "  " << Printable(entry.entry.record->getShort()) << "  " << entry.interrupted
           << " of " << entry.entry.result->sampleNanoseconds.size()
           << (entry.leftOut != 0 ? ", left out of its figures" : "") << '\n';
  }
}

}  // namespace

// The fit's rms is a fraction, so 0.04 is printed as 4 %. A flaw, when there is one, follows the
// furthest point inside the same parentheses. The line has no indent, colour or line end;
// WriteSummary adds those.
std::string FamilyFitLine(const model::FamilyFit& family) {
  const std::string flaw = FitFlawText(family.fit);
  return Printable(family.name) + "  ~ " + HumanTime(family.fit.coefficient) + " * " +
         model::CurveText(family.fit.curve) + " (rms " +
         model::FixedText(100.0 * family.fit.rms, 0) + " %, " + FurthestPointText(family.fit) +
         (flaw.empty() ? ")" : ": " + flaw + ")");
}

// Row 0 is the heading, then comes one row per entry in the order of `figures`, which WriteSummary
// relies on to match its CPU cells to rows. The columns are the seven fixed ones, the user's, and
// last the label, if UserColumns sets `labels`.
std::vector<SummaryRow> SummaryRows(const std::vector<model::EntryFigures>& figures,
                                    TimeUnit unit) {
  bool labels = false;
  const std::vector<UserColumn> userColumns = UserColumns(figures, labels);
  std::vector<Row> rows = {
      {"entry", "samples", "best", "median", "+/-MAD", "best ratio", "median ratio"}};
  for (const UserColumn& column : userColumns) {
    rows[0].push_back(Printable(Heading(column)));
  }
  if (labels) {
    rows[0].emplace_back("label");
  }
  for (const model::EntryFigures& entry : figures) {
    rows.push_back(RowOf(entry, UnitOf(*entry.entry.record, unit)));
    const model::EntryResult& result = *entry.entry.result;
    for (std::string& cell : UserCells(userColumns, result)) {
      rows.back().push_back(std::move(cell));
    }
    // Added even when this entry's label is empty, so that every row keeps the heading's length.
    if (labels) {
      rows.back().push_back(Printable(result.user.label));
    }
  }
  return rows;
}

// Ends without a colon, which WriteSummary adds. The overhead is left out when it is not a finite
// number. The seed is tested for presence, not value, so a seed of 0 is still shown.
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
  std::vector<Row> rows = SummaryRows(figures, unit);
  // The console's CPU column stands after the median, for the heading row and
  // each entry; the Markdown table, which shares the rows, has none.
  constexpr std::size_t kCpuColumn = 4;
  // Starts with the heading's cell, so that cpu[index] belongs to rows[index] when the two are
  // merged below.
  std::vector<std::string> cpu = {"cpu"};
  bool cpuShown = false;
  std::string reported;
  for (const model::EntryFigures& entry : figures) {
    cpu.push_back(CpuCell(entry, UnitOf(*entry.entry.record, unit)));
    cpuShown = cpuShown || !cpu.back().empty();
    if (entry.entry.result->timeReported) {
      reported += (reported.empty() ? " " : ", ") + Printable(entry.entry.record->getShort());
    }
  }
  if (cpuShown) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
      // Index 4 follows entry, samples, best and median, so "+/-MAD" moves to 5. Every row gets
      // the cell, empty or not, or the columns would no longer line up.
      rows[index].insert(rows[index].begin() + kCpuColumn, cpu[index]);
    }
  }
  const bool labels = rows[0].back() == "label";

  std::ostream& stream = out.stream();
  // A line apart and in a colour of its own, so that the heading does not
  // read as part of the report's closing lines.
  stream << '\n';
  out.Paint(ConsoleColor::CyanBright);
  stream << SummaryHeading(results) << ":";
  // The colour is reset before the line ends, so the table is written in the default one.
  out.Paint(ConsoleColor::Default);
  stream << '\n';
  WriteTable(stream, rows, labels);
  if (!reported.empty()) {
    stream << "Times reported by the body (SetCallTime), not read from the clock:" << reported
           << '\n';
  }
  const bool intervals = std::any_of(figures.begin(), figures.end(), [](const auto& entry) {
    return entry.entry.result->medianRatioInterval.has_value();
  });
  const bool processes = std::any_of(figures.begin(), figures.end(), [](const auto& entry) {
    return !entry.entry.result->sampleProcesses.empty();
  });
  // The interval means something different in each case: with process indices it comes from the
  // spread between processes, without them from the rounds of this one run. One note serves the
  // whole table, and a run without intervals gets none.
  if (intervals && processes) {
    stream << "  median ratio: the median over processes of the ratio within each; [low, "
              "high] holds it 95 % sure where there are 6 or more processes, else less, from "
              "the spread between processes\n";
  } else if (intervals) {
    stream << "  [low, high]: where the rounds' median ratio lies, 95 % sure, from this run's "
              "noise alone; between runs it moves more\n";
  }
  WriteProcessFigures(stream, figures, unit);
  const std::vector<model::FamilyFit>& families = analysis.families;
  if (!families.empty()) {
    stream << "Complexity, per call against N:\n";
    for (const model::FamilyFit& family : families) {
      // A poor fit has its whole line in yellow; the reset after each line keeps the colour from
      // reaching the next family.
      if (family.poor) {
        out.Paint(ConsoleColor::Yellow);
      }
      stream << "  " << FamilyFitLine(family) << '\n';
      out.Paint(ConsoleColor::Default);
    }
  }
  WriteWarnings(out, figures);
  // Last, as a busy host shows it where a quiet one does not.
  WriteInterrupted(stream, figures);
  stream << std::flush;
}

// Writes one line per warning, so an entry with two is named twice. These lines explain the "!"
// beside names in the table. Only the mark is coloured, and without warnings nothing is written.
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
      stream << Printable(entry.entry.record->getShort()) << ": " << WarningText(warning) << '\n';
    }
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
