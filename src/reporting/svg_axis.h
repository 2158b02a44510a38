// The axes of the page's charts: where values fall and which ticks they get.
#ifndef ZORVIK_SRC_REPORTING_SVG_AXIS_H
#define ZORVIK_SRC_REPORTING_SVG_AXIS_H

#include <vector>

namespace zorvik {
namespace report {

// Above this ratio of the largest time to the smallest, an axis of times is
// logarithmic: a linear one would squeeze the fast entries into a corner.
constexpr double kLogarithmicSpan = 20.0;

struct Axis {
  bool logarithmic = false;
  // The ends of the axis, in the unit of the values; from < to.
  double from = 0.0;
  double to = 1.0;
  // The labelled ticks in ascending order, the first at `from` and the last
  // at `to`.
  std::vector<double> ticks;
  // A logarithmic axis's unlabelled ticks: 2 to 9 times each power of ten.
  std::vector<double> minorTicks;

  // Where the value falls: 0 at `from`, 1 at `to`, beyond them outside the
  // axis; NaN for a value that a logarithmic axis cannot show (0 or less).
  [[nodiscard]] double Fraction(double value) const;
};

// An axis of times in ns for values from `low` to `high` (finite, 0 <= low <=
// high). Logarithmic when low > 0 and high / low > kLogarithmicSpan, with a
// tick at each power of ten from the one at or below `low` to the one at or
// above `high`. Otherwise linear and zoomed to the values, not from zero: its
// ticks are the multiples of a step of 1, 2 or 5 times a power of ten that
// enclose the values, the step the smallest one of at least (high - low) / 6
// whose ticks all read differently in HumanTime. When low equals high the
// axis widens them by 5 % each way (by 1 ns around 0, never below 0).
[[nodiscard]] Axis TimeAxis(double low, double high);

// A logarithmic axis with a tick at each power of ten from the one at or below
// `low` to the one at or above `high` (0 < low <= high), at least one decade.
[[nodiscard]] Axis DecadeAxis(double low, double high);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_SVG_AXIS_H
