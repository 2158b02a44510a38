// The selected entries run in fresh processes of the program, one after
// another, and their results combined as one run's.
#ifndef ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H
#define ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/run_results.h"
#include "model/selection.h"
#include "running/session.h"
#include "running/worker_results.h"

namespace zorvik {
namespace runner {

// The environment variable that makes a process a worker: its value names
// the file that the worker's results go to. In the environment, not on the
// command line, so that a program whose main() calls Main(const Options&)
// runs as a worker whatever its command line says.
constexpr const char* kWorkerResultsVariable = "ZORVIK_WORKER_RESULTS";

// Each selected entry's samples from the processes, as one result: the
// processes' samples one after another, each sample with its process's
// index, scaled to the calls per sample of the first that measured it. An
// entry that no process measured fails with the first process's failure, or
// when a worker failed; with neither, after a signal, it is left out.
[[nodiscard]] std::map<const BenchmarkInfo*, model::EntryResult> CombinedResults(
    const model::Selection& selection, const std::vector<WorkerResults>& processes,
    bool workerFailed, int signal);

// How each worker starts besides: under another program (valgrind and its
// options, before the worker's own path), with more in its environment.
struct WorkerLaunch {
  std::vector<std::string> prefix;
  std::vector<std::string> environment;
};

// The parent's side: `processes` workers, each started with `workerOptions`,
// each given a private temporary file for its results; then the stages of a
// run in one process, with their report on profile.report, each entry's
// samples taken from the combined results. A worker that crashes, runs past
// an hour or ends without its results is named on standard error, and sets
// `workerFailed`; its entries have no samples from that process. A signal
// ends the current worker and keeps what the finished ones measured. The
// caller holds the InterruptHandlers.
[[nodiscard]] model::RunResults RunInProcesses(const std::vector<std::string>& workerOptions,
                                               std::uint64_t processes,
                                               const model::Selection& selection,
                                               const SessionProfile& profile, bool& workerFailed,
                                               const WorkerLaunch& launch = {});

// The worker's side: the session with its report thrown away, and its
// results written to `path`. Returns 1 when they cannot be written or an
// entry failed, else 0.
[[nodiscard]] int RunWorker(SessionProfile profile, const std::string& path);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_WORKER_PROCESSES_H
