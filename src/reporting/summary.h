// The summary that zorvik::Main prints after the report: a row per entry.
#ifndef ZORVIK_SRC_REPORTING_SUMMARY_H
#define ZORVIK_SRC_REPORTING_SUMMARY_H

#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/families.h"
#include "reporting/report.h"
#include "zorvik/options.h"

namespace zorvik {
namespace report {

// A row of the summary's table: entry (its name, then " !" when it has a
// warning or two blanks), samples, best, median, +/-MAD, best ratio, median
// ratio (with its interval in rounds); then the throughput and counter
// columns that some entry has, and "label" last when some entry has a label.
using SummaryRow = std::vector<std::string>;

// The table's heading row, then a row per entry in run order, times in `unit`.
[[nodiscard]] std::vector<SummaryRow> SummaryRows(const std::vector<model::EntryFigures>& figures,
                                                  TimeUnit unit);

// "Summary, per call (one call of an empty body costs 1.56 ns through zorvik
// here)", without the colon.
[[nodiscard]] std::string SummaryHeading(const model::RunResults& results);

// One aligned table in run order (name, samples, best, median and spread per
// call, ratio per call to the group's baseline), a '!' on each row with a
// warning, then the warnings. `callOverheadNs` is what one call of an empty
// body costs through zorvik; NaN leaves it out of the heading.
void WriteSummary(const ReportStream& out, const model::RunResults& results,
                  const model::Analysis& analysis, TimeUnit unit = TimeUnit::Automatic);

// "Warnings:" and a line per warning, or nothing when there is none.
void WriteWarnings(const ReportStream& out, const std::vector<model::EntryFigures>& figures);

// A family's line in the summary: "Sort.Std  ~ 2.31 ns * N log N (rms 4 %,
// furthest off 1.08x, at N = 16)", the coefficient in human units and the
// rms in whole per cent; a flagged fit ends in ": fits no curve well)" or
// ": over only 3 points, too few to tell the curves apart)".
[[nodiscard]] std::string FamilyFitLine(const model::FamilyFit& family);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_SUMMARY_H
