// Times and ratios for people, independent of the locale.
#include "reporting/human_units.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "reporting/number_text.h"

namespace zorvik {
namespace report {

using model::FixedText;

std::string ThreeDigits(double value) {
  if (!std::isfinite(value)) {
    return "-";
  }
  const double size = std::fabs(value);
  if (size == 0.0) {
    return "0.00";
  }
  int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(size))), 0, 12);
  // Rounding may add a digit in front: 9.996 is "10.0", not "10.00".
  if (decimals > 0 && std::round(size * std::pow(10.0, decimals)) >= std::pow(10.0, 3)) {
    --decimals;
  }
  return FixedText(value, decimals);
}

std::string HumanTime(double nanoseconds) {
  if (!std::isfinite(nanoseconds)) {
    return "-";
  }
  constexpr std::array<const char*, 4> kUnits = {" ns", " us", " ms", " s"};
  double value = nanoseconds;
  std::size_t unit = 0;
  // 999.6 ns reads "1.00 us", not "1000 ns".
  while (unit + 1 < kUnits.size() && std::fabs(value) >= 999.5) {
    value /= 1000.0;
    ++unit;
  }
  return ThreeDigits(value) + kUnits[unit];
}

namespace {

// The figure divided by `step` until it is below 999.5, with the prefix of
// that many steps.
std::string Prefixed(double value, double step, const std::array<const char*, 7>& prefixes,
                     const char* unit) {
  if (!std::isfinite(value)) {
    return "-";
  }
  std::size_t prefix = 0;
  while (prefix + 1 < prefixes.size() && std::fabs(value) >= 999.5) {
    value /= step;
    ++prefix;
  }
  return ThreeDigits(value) + " " + prefixes[prefix] + unit;
}

}  // namespace

std::string HumanBytesRate(double bytesPerSecond) {
  return Prefixed(bytesPerSecond, 1024.0, {"", "Ki", "Mi", "Gi", "Ti", "Pi", "Ei"}, "B/s");
}

std::string HumanRate(double perSecond) {
  return Prefixed(perSecond, 1000.0, {"", "k", "M", "G", "T", "P", "E"}, "/s");
}

std::string CountText(double count) {
  if (count == std::floor(count) && std::fabs(count) < 1e15) {
    return FixedText(count, 0);
  }
  return ThreeDigits(count);
}

std::string Percent(double share) {
  if (!std::isfinite(share)) {
    return "-";
  }
  return FixedText(100.0 * share, 1) + " %";
}

}  // namespace report
}  // namespace zorvik
