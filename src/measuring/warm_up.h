// Untimed runs of an entry's body before its first sample.
#ifndef ZORVIK_SRC_MEASURING_WARM_UP_H
#define ZORVIK_SRC_MEASURING_WARM_UP_H

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

// Runs the body on fresh fixtures until `microseconds` of wall time have
// passed, recording nothing: caches, branch predictors and the processor's
// clock settle before the samples (and before kAutoOps chooses the calls).
// Each run makes the entry's calls per sample; an entry whose calls are not
// chosen yet makes 1, 2, 4, ... so that a slow body does not overshoot by
// more than one run. 0 or less: nothing runs.
void WarmUp(const BenchmarkInfo& info, double microseconds);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_WARM_UP_H
