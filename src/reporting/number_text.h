// Figures written with a fixed number of decimals, whatever the locale.
#ifndef ZORVIK_SRC_REPORTING_NUMBER_TEXT_H
#define ZORVIK_SRC_REPORTING_NUMBER_TEXT_H

#include <array>
#include <charconv>
#include <string>

namespace zorvik {
namespace model {

// "12.35" for (12.3456, 2); "inf" and "nan" as the standard library spells them.
[[nodiscard]] inline std::string FixedText(double value, int decimals) {
  std::array<char, 400> text{};  // room for the largest double in full
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value,
                                                    std::chars_format::fixed, decimals);
  return {text.data(), result.ptr};
}

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_NUMBER_TEXT_H
