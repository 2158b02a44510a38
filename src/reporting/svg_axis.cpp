// Linear and logarithmic axes and their ticks.
#include "reporting/svg_axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "reporting/human_units.h"

namespace zorvik {
namespace report {

namespace {

// A step of the linear axis: mantissa times ten to the exponent, the mantissa
// 1, 2 or 5; kept apart so that stepping up is exact.
struct Step {
  int mantissa;
  int exponent;

  [[nodiscard]] double value() const { return mantissa * std::pow(10.0, exponent); }
  [[nodiscard]] Step next() const {
    return mantissa == 1   ? Step{2, exponent}
           : mantissa == 2 ? Step{5, exponent}
                           : Step{1, exponent + 1};
  }
};

// The smallest step of at least `raw` (> 0).
Step StepOfAtLeast(double raw) {
  Step step{1, static_cast<int>(std::floor(std::log10(raw)))};
  while (step.value() < raw) {
    step = step.next();
  }
  return step;
}

// The multiples of the step from the one at or below low to the one at or
// above high.
std::vector<double> Multiples(double low, double high, double step) {
  const auto first = static_cast<std::int64_t>(std::floor(low / step));
  const auto last = static_cast<std::int64_t>(std::ceil(high / step));
  std::vector<double> ticks;
  for (std::int64_t index = first; index <= last; ++index) {
    ticks.push_back(static_cast<double>(index) * step);
  }
  return ticks;
}

bool ReadDifferently(const std::vector<double>& ticks) {
  std::set<std::string> labels;
  for (const double tick : ticks) {
    if (!labels.insert(HumanTime(tick)).second) {
      return false;
    }
  }
  return true;
}

Axis LinearAxis(double low, double high) {
  if (low == high) {
    const double pad = low > 0.0 ? low * 0.05 : 1.0;
    low = std::max(0.0, low - pad);
    high += pad;
  }
  Axis axis;
  Step step = StepOfAtLeast((high - low) / 6.0);
  axis.ticks = Multiples(low, high, step.value());
  // Each step up cuts the ticks by half or more, down to two that read
  // differently.
  while (!ReadDifferently(axis.ticks)) {
    step = step.next();
    axis.ticks = Multiples(low, high, step.value());
  }
  axis.from = axis.ticks.front();
  axis.to = axis.ticks.back();
  return axis;
}

}  // namespace

double Axis::Fraction(double value) const {
  if (!logarithmic) {
    return (value - from) / (to - from);
  }
  if (!(value > 0.0)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return (std::log10(value) - std::log10(from)) / (std::log10(to) - std::log10(from));
}

Axis DecadeAxis(double low, double high) {
  const int first = static_cast<int>(std::floor(std::log10(low)));
  const int last = std::max(first + 1, static_cast<int>(std::ceil(std::log10(high))));
  Axis axis;
  axis.logarithmic = true;
  for (int exponent = first; exponent <= last; ++exponent) {
    const double decade = std::pow(10.0, exponent);
    axis.ticks.push_back(decade);
    if (exponent < last) {
      for (int times = 2; times <= 9; ++times) {
        axis.minorTicks.push_back(times * decade);
      }
    }
  }
  axis.from = axis.ticks.front();
  axis.to = axis.ticks.back();
  return axis;
}

Axis TimeAxis(double low, double high) {
  if (low > 0.0 && high / low > kLogarithmicSpan) {
    return DecadeAxis(low, high);
  }
  return LinearAxis(low, high);
}

}  // namespace report
}  // namespace zorvik
