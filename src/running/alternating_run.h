// zorvik-compare --run: two programs run alternately in fresh processes, their
// results compared through the gate.
#ifndef ZORVIK_SRC_RUNNING_ALTERNATING_RUN_H
#define ZORVIK_SRC_RUNNING_ALTERNATING_RUN_H

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "model/comparison.h"
#include "reporting/report.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace runner {

struct AlternatingRun {
  // The program before and the program after.
  std::array<std::string, 2> programs;
  // Fresh processes for each program, started in balanced blocks, before,
  // after, after, before, then after, before, before, after..., so that a
  // slow spell of the host falls on both sides; process i of each side
  // forms pair i.
  std::size_t processes = 1;
  // When not 0, the run is sequential: it looks after every block and stops
  // once every entry is decided, at this many processes a side at most
  // (`processes` is then not used).
  std::size_t maxProcesses = 0;
  // Given to every process, before the option that names its private results file.
  std::vector<std::string> programOptions;
  // Where each side's joined results go; empty: nowhere.
  std::array<std::string, 2> jsonPaths;
  // The bound on one process's time, in seconds.
  double timeoutSeconds = kDefaultProcessTimeoutSeconds;
};

// Runs the processes, each writing its JSON results to a temporary file of
// its own, and prints the comparison of the processes that gave results to
// `out`. A process that crashes, runs past the bound or exits without results
// is named on standard error and left out; the rest go on. An interrupt ends
// the running process, and what finished is compared. Returns the gate's
// status, kUsageStatus when a side has no results at all or its JSON file
// cannot be written, or SignalStatus after an interrupt.
[[nodiscard]] int RunAlternately(const AlternatingRun& run, const model::GateSettings& settings,
                                 std::ostream& out, ColorMode colors);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_ALTERNATING_RUN_H
