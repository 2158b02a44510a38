// What a worker process hands its parent: each entry's whole result and the
// run's clock figures, in a small private text format.
#ifndef ZORVIK_SRC_RUNNING_WORKER_RESULTS_H
#define ZORVIK_SRC_RUNNING_WORKER_RESULTS_H

#include <string>
#include <vector>

#include "model/entry_result.h"
#include "model/run_results.h"

namespace zorvik {
namespace runner {

struct WorkerEntry {
  // The entry's Group.Name.
  std::string name;
  model::EntryResult result;
};

struct WorkerResults {
  std::vector<WorkerEntry> entries;
  double callOverheadNs = 0.0;
  double clockStepNs = 0.0;
};

// The results as the text that ReadWorkerResults reads back.
[[nodiscard]] std::string WorkerResultsText(const model::RunResults& results);

// False for a text that is not whole (a worker that ended while writing), or
// that no worker could have written: then `error` says what is wrong, "a
// second entry G.N" or "G.N has calls per sample of 0", and `results` holds
// no entry.
[[nodiscard]] bool ReadWorkerResults(const std::string& text, WorkerResults& results,
                                     std::string& error);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_WORKER_RESULTS_H
