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

// The table's heading, as "Comparison, median per call, RUNS (alpha 0.05,
// fails above 5 %):", or "instructions per call" for counts.
[[nodiscard]] std::string ComparisonHeading(const model::Comparison& comparison,
                                            const std::string& runs);

// The line under the heading: which test, over how many processes or pairs,
// with one process a side what it cannot tell apart, and in pairs what the
// interval covers and the looks that alpha was split over.
[[nodiscard]] std::string ComparisonTest(const model::Comparison& comparison);

// The line after it for sides read from files.
inline constexpr const char* kAcrossInvocations =
    "before and after were read from files: unless one alternating run wrote both, the verdict "
    "also carries the spread between invocations (the host's state, code placement), which the "
    "test cannot tell from a change; zorvik-compare --run alternates both sides in one";

// A p-value as the table writes it: "0.042", "<0.001", "-" for none.
[[nodiscard]] std::string PValueText(double p);

// An entry's verdict in words: "faster", "within noise", "FAILED: slower by
// more than 5 %", "no verdict: 3 and 3 samples, 5 a side needed"...
[[nodiscard]] std::string VerdictText(const model::EntryComparison& entry,
                                      const model::GateSettings& settings);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_COMPARISON_TABLE_H
