// The one UTF-8 decoder: the outputs pass well-formed characters and treat
// every other byte on its own, and the counters' names must be printable.
#ifndef ZORVIK_SRC_MODEL_UTF8_H
#define ZORVIK_SRC_MODEL_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorvik {
namespace model {

struct Utf8Character {
  std::size_t length;   // bytes taken from the text, at least 1
  std::uint32_t point;  // the code point; kNotUtf8 when the bytes are not UTF-8
};

constexpr std::uint32_t kNotUtf8 = 0xFFFFFFFFU;

// The character at `at` (below text.size()): a well-formed UTF-8 sequence
// (no overlong form, no surrogate, nothing above U+10FFFF), or a single
// byte that is not one.
[[nodiscard]] Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// True for a control character that terminals act on: a C0 control, DEL or a
// C1 control (U+0080 to U+009F).
[[nodiscard]] bool IsControl(std::uint32_t point);

// True for well-formed UTF-8 without control characters: text that every
// output writes as it is.
[[nodiscard]] bool IsPrintableText(std::string_view text);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_UTF8_H
