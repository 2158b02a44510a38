// The records as the results of a run, for the writers called after zorvik::Run.
#ifndef ZORVIK_SRC_RUNNING_RECORDED_RESULTS_H
#define ZORVIK_SRC_RUNNING_RECORDED_RESULTS_H

#include "model/run_results.h"

namespace zorvik {
namespace runner {

// Every baseline, then every benchmark, in registration order, as the latest
// run left them, each result whole; no call overhead, which only Main
// measures.
[[nodiscard]] model::RunResults RecordedResults();

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_RECORDED_RESULTS_H
