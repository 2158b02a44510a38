// The summary that zorvik::Main prints after the report: a row per entry.
#ifndef ZORVIK_SRC_REPORTING_SUMMARY_H
#define ZORVIK_SRC_REPORTING_SUMMARY_H

#include <vector>

#include <string>

#include "model/analysis.h"
#include "model/families.h"
#include "reporting/report.h"

namespace zorvik {
namespace report {

// One aligned table in run order (name, samples, best, median and spread per
// call, ratio per call to the group's baseline), a '!' on each row with a
// warning, then the warnings. `callOverheadNs` is what one call of an empty
// body costs through zorvik; NaN leaves it out of the heading.
void WriteSummary(const ReportStream& out, const model::RunResults& results,
                  const model::Analysis& analysis);

// A family's line in the summary: "Sort.Std  ~ 2.31 ns * N log N (rms 4 %)",
// the coefficient in human units and the rms in whole per cent; a poor fit
// ends in "(rms 35 %, fits no curve well)".
[[nodiscard]] std::string FamilyFitLine(const model::FamilyFit& family);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_SUMMARY_H
