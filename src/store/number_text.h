// A double as the shortest text that reads back as it, for both back ends.
#ifndef ZORVIK_SRC_STORE_NUMBER_TEXT_H
#define ZORVIK_SRC_STORE_NUMBER_TEXT_H

#include <array>
#include <charconv>
#include <string>

namespace zorvik {
namespace store {

// "inf", "-inf" and "nan" for the values that are not finite.
inline std::string ExactText(double value) {
  std::array<char, 32> text{};
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

}  // namespace store
}  // namespace zorvik

#endif  // ZORVIK_SRC_STORE_NUMBER_TEXT_H
