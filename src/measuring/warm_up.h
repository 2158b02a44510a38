// Untimed runs of an entry's body before its first sample.
#ifndef ZORVIK_SRC_MEASURING_WARM_UP_H
#define ZORVIK_SRC_MEASURING_WARM_UP_H

#include "measuring/sampling.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace measuring {

// Runs the body on fresh fixtures until `nanoseconds` of wall time have
// passed, recording nothing: caches, branch predictors and the processor's
// clock settle before the samples (and before kAutoOps chooses the calls).
// Each run makes the plan's calls per sample; an entry whose calls are not
// chosen yet makes 1, 2, 4, ... so that a slow body does not overshoot by
// more than one run. 0 or less: nothing runs. The runs go through `sampler`,
// on the threads of a threaded entry.
void WarmUp(const BenchmarkInfo& entry, Sampler& sampler, double nanoseconds);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_WARM_UP_H
