// Times and ratios written for people: three significant digits and a unit.
#ifndef ZORVIK_SRC_REPORTING_HUMAN_UNITS_H
#define ZORVIK_SRC_REPORTING_HUMAN_UNITS_H

#include <string>

namespace zorvik {
namespace report {

// Nanoseconds in ns, us, ms or s, whichever keeps the figure below 1000:
// "10.2 ns", "1.23 us", "456 ms". "-" for a figure that is not finite.
[[nodiscard]] std::string HumanTime(double nanoseconds);

// A figure with three significant digits, and none after the point from 1000
// on: "0.400", "2.00", "12.3", "300", "12346". "-" when it is not finite.
[[nodiscard]] std::string ThreeDigits(double value);

// A count such as a parameter N: its digits while it is a whole number below
// 10^15, "4096"; otherwise ThreeDigits.
[[nodiscard]] std::string CountText(double count);

// A rate with three significant digits and a prefix: bytes per second with
// binary ones, "1.50 GiB/s", "512 B/s"; anything else per second with decimal
// ones, "12.3 M/s", "400 /s". "-" when it is not finite.
[[nodiscard]] std::string HumanBytesRate(double bytesPerSecond);
[[nodiscard]] std::string HumanRate(double perSecond);
// A share as a per cent with one decimal: "2.3 %".
[[nodiscard]] std::string Percent(double share);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_HUMAN_UNITS_H
