// The run driver's stages and entry sequences.
#ifndef ZORVIK_SRC_RUNNER_H
#define ZORVIK_SRC_RUNNER_H

#include <memory>

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

// Each stage prints its banner and runs its list in registration order, under
// that list's lock.
void RunBaselineStage();
void RunBenchmarkStage();

// RUN, samples, DONE; then the baseline unit set to the best time.
void RunBaselineEntry(std::shared_ptr<BenchmarkInfo> info);
// RUN, samples, DONE; then the comparison with the group's first baseline.
void RunTestEntry(std::shared_ptr<BenchmarkInfo> info);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNER_H
