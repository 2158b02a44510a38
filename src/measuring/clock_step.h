// How finely the clock measures on this machine.
#ifndef ZORVIK_SRC_MEASURING_CLOCK_STEP_H
#define ZORVIK_SRC_MEASURING_CLOCK_STEP_H

namespace zorvik {
namespace measuring {

// The smallest step between two back-to-back readings that differ, in ns: it
// bounds both the clock's resolution and the cost of one reading, the two
// things that blur a short sample. A clock that never moves in the trial
// counts as whole microseconds, the report's own unit. Takes well under a
// millisecond.
[[nodiscard]] double MeasureClockStepNs();

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_CLOCK_STEP_H
