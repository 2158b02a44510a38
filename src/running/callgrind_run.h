// The selected entries counted under callgrind: one worker process started
// under valgrind, its dumps written into a private folder and removed.
#ifndef ZORVIK_SRC_RUNNING_CALLGRIND_RUN_H
#define ZORVIK_SRC_RUNNING_CALLGRIND_RUN_H

#include <string>
#include <vector>

#include "model/run_results.h"
#include "model/selection.h"
#include "running/session.h"

namespace zorvik {
namespace runner {

// Valgrind's path: `given` when it names an executable file, else the one on
// PATH when `given` is empty; empty, with the reason in `error`, when there is
// none, and on Windows.
[[nodiscard]] std::string FindValgrind(const std::string& given, std::string& error);

// One worker started with `workerOptions` under `valgrind --tool=callgrind
// --collect-atstart=no`, and with `cache` under its cache simulation too, as
// RunInProcesses runs its workers, then the stages of a run on what it
// counted.
[[nodiscard]] model::RunResults RunUnderCallgrind(const std::string& valgrind, bool cache,
                                                  const std::vector<std::string>& workerOptions,
                                                  const model::Selection& selection,
                                                  const SessionProfile& profile,
                                                  bool& workerFailed);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_CALLGRIND_RUN_H
