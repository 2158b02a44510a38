// Escaping and shortening of text for the HTML page.
#include "reporting/html_text.h"

#include <cstdint>

#include "model/utf8.h"

namespace zorvik {
namespace report {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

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
    const model::Utf8Character character = model::Utf8CharacterAt(text, at);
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
        if (character.point == model::kNotUtf8 || Forbidden(character.point)) {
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
    at += model::Utf8CharacterAt(text, at).length;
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
