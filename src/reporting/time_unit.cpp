// Times in the unit the user asked for.
#include "reporting/time_unit.h"

#include <cmath>

#include "model/record_access.h"
#include "reporting/human_units.h"

namespace zorvik {
namespace report {

namespace {

// Converts times from nanoseconds into a chosen unit by dividing by that unit's length, and names
// the unit to match. Automatic counts as nanoseconds in both the division and the name, so numbers
// and names agree; TimeText alone treats it differently and leaves the choice of unit to
// HumanTime.
double NanosecondsPer(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Automatic:
    case TimeUnit::Nanoseconds:
      break;
    case TimeUnit::Microseconds:
      return 1e3;
    case TimeUnit::Milliseconds:
      return 1e6;
    case TimeUnit::Seconds:
      return 1e9;
  }
  return 1.0;
}

}  // namespace

TimeUnit UnitOf(const BenchmarkInfo& entry, TimeUnit unit) {
  // An entry's own unit wins over the run's.
  const TimeUnit own = model::PlanOf(entry).unit;
  return own != TimeUnit::Automatic ? own : unit;
}

const char* UnitName(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Automatic:
    case TimeUnit::Nanoseconds:
      break;
    case TimeUnit::Microseconds:
      return "us";
    case TimeUnit::Milliseconds:
      return "ms";
    case TimeUnit::Seconds:
      return "s";
  }
  return "ns";
}

double InUnit(double nanoseconds, TimeUnit unit) { return nanoseconds / NanosecondsPer(unit); }

std::string TimeText(double nanoseconds, TimeUnit unit) {
  // NaN and infinity go to HumanTime even when a unit was chosen, so they get no unit from here.
  if (unit == TimeUnit::Automatic || !std::isfinite(nanoseconds)) {
    return HumanTime(nanoseconds);
  }
  // 1500 ns in microseconds is 1.5 and reads "1.50 us".
  return ThreeDigits(InUnit(nanoseconds, unit)) + " " + UnitName(unit);
}

}  // namespace report
}  // namespace zorvik
