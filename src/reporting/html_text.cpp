// Escaping and shortening of text for the HTML page.
#include "reporting/html_text.h"

#include <cstdint>

namespace zorvik {
namespace report {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Character {
  std::size_t length;   // bytes taken from the text, at least 1
  std::uint32_t point;  // the code point; kInvalid when the bytes are not UTF-8
};

constexpr std::uint32_t kInvalid = 0xFFFFFFFFU;

// The character at `at`: a well-formed UTF-8 sequence (no overlong form, no
// surrogate, nothing above U+10FFFF), or a single byte that is not one.
Character CharacterAt(const std::string& text, std::size_t at) {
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
    return {1, kInvalid};
  }
  if (at + length > text.size()) {
    return {1, kInvalid};
  }
  for (std::size_t index = at + 1; index < at + length; ++index) {
    if ((byte(index) & 0xC0U) != 0x80U) {
      return {1, kInvalid};
    }
    point = (point << 6U) | (byte(index) & 0x3FU);
  }
  if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {1, kInvalid};
  }
  return {length, point};
}

// What HTML forbids in a page's text: controls but tab, line feed and carriage
// return, and the noncharacters.
bool Forbidden(std::uint32_t point) {
  if (point == '\t' || point == '\n' || point == '\r') {
    return false;
  }
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || (point >= 0xFDD0 && point <= 0xFDEF) ||
         (point & 0xFFFEU) == 0xFFFEU;
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Character character = CharacterAt(text, at);
    switch (character.point) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (character.point == kInvalid || Forbidden(character.point)) {
          out += kReplacement;
        } else {
          out.append(text, at, character.length);
        }
    }
    at += character.length;
  }
  return out;
}

std::string Shortened(const std::string& text, std::size_t characters) {
  // The byte where each of the first `characters` characters starts.
  std::size_t kept = 0;
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (count + 1 == characters) {
      kept = at;
    }
    at += CharacterAt(text, at).length;
    ++count;
  }
  if (count <= characters) {
    return text;
  }
  // The last character kept makes way for an ellipsis, U+2026.
  return characters == 0 ? std::string() : text.substr(0, kept) + "\xE2\x80\xA6";
}

}  // namespace report
}  // namespace zorvik
