// The summary of a counted run (--measure=instructions): instructions per
// call instead of times, which under valgrind mean nothing.
#ifndef ZORVIK_SRC_REPORTING_INSTRUCTION_SUMMARY_H
#define ZORVIK_SRC_REPORTING_INSTRUCTION_SUMMARY_H

#include <ostream>
#include <string>
#include <vector>

#include "model/run_results.h"
#include "reporting/report.h"

namespace zorvik {
namespace report {

// The heading row, then a row per counted entry in run order: entry (" !"
// after the name when its samples differ), samples, instructions per call
// (the samples' median), with threaded entries each thread's instructions
// per call ("per thread", "A / B"), with the cache simulation the L1, LL and RAM hits
// and the estimated cycles per call, then the first sample's instructions
// per call and the loop's own per call.
[[nodiscard]] std::vector<std::vector<std::string>> InstructionRows(
    const model::RunResults& results);

// "Instructions per call, counted by callgrind", the aligned table, then a
// warning for each entry whose samples differ.
void WriteInstructionSummary(const ReportStream& out, const model::RunResults& results);

// The same as a Markdown table, the warnings as a list after it.
void WriteInstructionMarkdown(std::ostream& out, const model::RunResults& results);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_INSTRUCTION_SUMMARY_H
