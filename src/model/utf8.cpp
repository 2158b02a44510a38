// Decoding of UTF-8, one character at a time.
#include "model/utf8.h"

namespace zorvik {
namespace model {

// Decodes a character from its lead byte, whose high bits give the length, the first payload bits
// and the smallest code point that length may carry. Each failure takes one byte, so a caller
// stepping by length, as IsPrintableText does, moves on and retries at the next byte.
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t index) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[index]));
  };
  const std::uint32_t lead = byte(at);
  if (lead < 0x80) {
    return {1, lead};
  }
  std::size_t length = 0;
  std::uint32_t point = 0;
  std::uint32_t lowest = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    point = lead & 0x1FU;
    lowest = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    point = lead & 0x0FU;
    lowest = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    point = lead & 0x07U;
    lowest = 0x10000;
  } else {
    return {1, kNotUtf8};
  }
  // Keeps the loop below from reading past the end when the text stops mid-sequence.
  if (at + length > text.size()) {
    return {1, kNotUtf8};
  }
  for (std::size_t index = at + 1; index < at + length; ++index) {
    if ((byte(index) & 0xC0U) != 0x80U) {
      return {1, kNotUtf8};
    }
    // Six bits per continuation byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
    point = (point << 6U) | (byte(index) & 0x3FU);
  }
  // The bit patterns alone let these through: C0 80 gives 0, below 0x80, and F4 90 80 80 gives
  // 0x110000.
  if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {1, kNotUtf8};
  }
  return {length, point};
}

bool IsControl(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool IsPrintableText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    // IsControl is false for kNotUtf8, so malformed bytes need their own test.
    if (character.point == kNotUtf8 || IsControl(character.point)) {
      return false;
    }
    at += character.length;
  }
  return true;
}

}  // namespace model
}  // namespace zorvik
