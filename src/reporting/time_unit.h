// The unit that --time-unit chooses for the outputs' times.
#ifndef ZORVIK_SRC_REPORTING_TIME_UNIT_H
#define ZORVIK_SRC_REPORTING_TIME_UNIT_H

#include <string>

#include "zorvik/benchmark_info.h"
#include "zorvik/options.h"

namespace zorvik {
namespace report {

// The unit of `entry`'s times: its own, else the run's `unit`.
[[nodiscard]] TimeUnit UnitOf(const BenchmarkInfo& entry, TimeUnit unit);

// How the files name the unit: "ns", "us", "ms" or "s"; Automatic is "ns".
[[nodiscard]] const char* UnitName(TimeUnit unit);

// Nanoseconds expressed in the unit; Automatic keeps nanoseconds.
[[nodiscard]] double InUnit(double nanoseconds, TimeUnit unit);

// A time for people: HumanTime when the unit is Automatic, otherwise three
// significant digits in the unit, "0.00123 ms".
[[nodiscard]] std::string TimeText(double nanoseconds, TimeUnit unit);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_TIME_UNIT_H
