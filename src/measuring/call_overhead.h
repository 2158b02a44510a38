// What one call of an empty body costs through zorvik on this machine.
#ifndef ZORVIK_SRC_MEASURING_CALL_OVERHEAD_H
#define ZORVIK_SRC_MEASURING_CALL_OVERHEAD_H

namespace zorvik {
namespace measuring {

// Nanoseconds per call: the best of twenty short samples of an empty body in
// a final fixture class, timed as a declared entry is. Takes about 20 ms.
[[nodiscard]] double MeasureCallOverheadNs();

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_CALL_OVERHEAD_H
