// Numbers read from option values, by std::from_chars: the same in every
// locale, and no leading blanks or signs taken.
#include "cli/number_parsing.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zorvik {
namespace cli {

namespace {

template <typename Number>
bool ReadWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool ParseNumber(std::string_view text, bool (*valid)(double), double& number) {
  double value = 0.0;
  if (!ReadWhole(text, value) || !std::isfinite(value) || !valid(value)) {
    return false;
  }
  number = value;
  return true;
}

bool ParseUnsigned(std::string_view text, std::uint64_t least, std::uint64_t most,
                   std::uint64_t& number) {
  std::uint64_t value = 0;
  if (!ReadWhole(text, value) || value < least || value > most) {
    return false;
  }
  number = value;
  return true;
}

}  // namespace cli
}  // namespace zorvik
