// The selected entries run in fresh processes of the program, one after
// another, and their results combined as one run's.
#ifndef ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H
#define ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H

#include <string>
#include <vector>

#include "model/run_results.h"
#include "running/selection.h"
#include "running/session.h"
#include "zorvik/main.h"

namespace zorvik {
namespace runner {

// The options that a worker process gets to run as this process would: the
// selection and the sampling's options, none of the outputs.
[[nodiscard]] std::vector<std::string> WorkerOptions(const Options& options);

// The parent's side: options.processes workers, each given a private
// temporary file for its results; then the report of the combined results
// on profile.report, each entry's lines once. A worker that crashes, runs
// past an hour or ends without its results is named on standard error, and
// sets `workerFailed`; its entries have no samples from that process. A
// signal ends the current worker and keeps what the finished ones measured.
// The caller holds the InterruptHandlers.
[[nodiscard]] model::RunResults RunInProcesses(const Options& options, const Selection& selection,
                                               const SessionProfile& profile, bool& workerFailed);

// The worker's side: the session with its report thrown away, and its
// results written to `path`. Returns 1 when they cannot be written or an
// entry failed, else 0.
[[nodiscard]] int RunWorker(SessionProfile profile, const std::string& path);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H
