// Which of an entry's samples the host interrupted, and the entry's result
// without them.
#ifndef ZORVIK_SRC_MODEL_INTERRUPTED_SAMPLES_H
#define ZORVIK_SRC_MODEL_INTERRUPTED_SAMPLES_H

#include <cstddef>
#include <vector>

#include "model/entry_result.h"

namespace zorvik {
namespace model {

// Whether the result has switch counts for each of its samples.
[[nodiscard]] bool SwitchesCounted(const EntryResult& result);

// For each sample, whether the system took the CPU from the measuring thread
// or moved it to another CPU in the timed span; a switch the thread made
// itself (it waited) does not count. Empty without counts.
[[nodiscard]] std::vector<bool> InterruptedSamples(const EntryResult& result);
[[nodiscard]] std::size_t InterruptedCount(const EntryResult& result);

// The result with the samples that `leftOut` marks taken out of every
// per-sample list (times, CPU times, processes, instructions, counts,
// counters) and of its samples count.
[[nodiscard]] EntryResult WithoutSamples(const EntryResult& result,
                                         const std::vector<bool>& leftOut);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_INTERRUPTED_SAMPLES_H
