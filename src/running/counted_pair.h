// zorvik-compare --run with --measure=instructions: each program counted once
// under callgrind, and the counts compared through the gate.
#ifndef ZORVIK_SRC_RUNNING_COUNTED_PAIR_H
#define ZORVIK_SRC_RUNNING_COUNTED_PAIR_H

#include <ostream>

#include "model/comparison.h"
#include "reporting/report.h"
#include "running/alternating_run.h"

namespace zorvik {
namespace runner {

// Runs the program before, then the program after, once each: a count does
// not move between processes, so alternation and more processes add nothing.
// `run.processes` is not read; the program options carry
// --measure=instructions. Each side's JSON file, when asked for, gets its
// process's results as the program wrote them. Returns the gate's status,
// kUsageStatus when a side gave no results, gave times instead of counts or
// its JSON file cannot be written, or SignalStatus after an interrupt.
[[nodiscard]] int RunCountedPair(const AlternatingRun& run, const model::GateSettings& settings,
                                 std::ostream& out, ColorMode colors);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_COUNTED_PAIR_H
