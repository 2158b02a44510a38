// The table that compares two runs, printed after the report.
#ifndef ZORVIK_SRC_REPORTING_COMPARISON_TABLE_H
#define ZORVIK_SRC_REPORTING_COMPARISON_TABLE_H

#include <string>

#include "model/comparison.h"
#include "reporting/report.h"

namespace zorvik {
namespace report {

// A heading that names the two runs (`runs`, such as "before.json -> after.json"),
// one row per entry with its medians, change, p-value and verdict, the
// geometric mean's row and, when the comparison can fail, a line that says
// whether it did and names the entries that failed it.
void PrintComparison(const ReportStream& out, const model::Comparison& comparison,
                     const std::string& runs);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_COMPARISON_TABLE_H
