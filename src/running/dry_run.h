// --dry-run: whether every selected entry's body works, in seconds.
#ifndef ZORVIK_SRC_RUNNING_DRY_RUN_H
#define ZORVIK_SRC_RUNNING_DRY_RUN_H

#include <ostream>

#include "model/selection.h"
#include "reporting/report.h"

namespace zorvik {
namespace runner {

// For each selected entry, baselines first: a fresh fixture runs SetUp, one
// call and TearDown, and `out` gets "[ DRY RUN  ] Group.Name" and then
// "[       OK ] Group.Name" or "[  FAILED  ] Group.Name: message"; at the end a
// line with the counts. Nothing is timed, recorded or compared. Returns 0 when
// every entry worked, 1 when one failed.
[[nodiscard]] int DryRun(const model::Selection& selection, const report::ReportStream& out);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_DRY_RUN_H
