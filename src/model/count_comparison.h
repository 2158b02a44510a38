// Two counted runs compared entry by entry on instructions per call.
#ifndef ZORVIK_SRC_MODEL_COUNT_COMPARISON_H
#define ZORVIK_SRC_MODEL_COUNT_COMPARISON_H

#include "model/comparison.h"
#include "model/measured_run.h"

namespace zorvik {
namespace model {

// CompareRuns on each entry's instructions per call instead of its times. A
// count repeats exactly when the body's work depends on no data, time or
// address: an entry whose samples agree on both sides needs no significance
// test, its change is its verdict (Failed above failAbovePercent, Slower or
// Faster for any other change, WithinNoise for none: counts per call within
// half a thousandth of an instruction, which is what runs of different calls
// per sample leave of one count). An entry whose samples
// differ on a side keeps the U test's verdict, with each side's spread.
[[nodiscard]] Comparison CompareCounts(const MeasuredRun& before, const MeasuredRun& after,
                                       const GateSettings& settings);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_COUNT_COMPARISON_H
