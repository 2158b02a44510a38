// Control characters and bytes that are not UTF-8 written out as escapes.
#include "reporting/printable_text.h"

#include <array>
#include <string_view>

#include "model/utf8.h"

namespace zorvik {
namespace report {

namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

void AppendEscaped(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kDigits[byte >> 4U];
  out += kDigits[byte & 0xFU];
}

int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return -1;
}

// The byte of an escape \xNN at `at`, or -1 where none starts.
int EscapeAt(const std::string& text, std::size_t at) {
  if (at + 4 > text.size() || text[at] != '\\' || text[at + 1] != 'x') {
    return -1;
  }
  const int high = DigitValue(text[at + 2]);
  const int low = DigitValue(text[at + 3]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The rule of both functions below; `controls` escapes the control
// characters too.
std::string Escaped(const std::string& text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const model::Utf8Character character = model::Utf8CharacterAt(text, at);
    const bool escaped = character.point == model::kNotUtf8 ||
                         (controls && model::IsControl(character.point)) || EscapeAt(text, at) >= 0;
    if (escaped) {
      for (std::size_t byte = at; byte < at + character.length; ++byte) {
        AppendEscaped(out, static_cast<unsigned char>(text[byte]));
      }
    } else {
      out.append(text, at, character.length);
    }
    at += character.length;
  }
  return out;
}

}  // namespace

std::string Printable(const std::string& text) { return Escaped(text, true); }

std::string EscapedBytes(const std::string& text) { return Escaped(text, false); }

std::string UnescapedBytes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const int byte = EscapeAt(text, at);
    // Only what EscapedBytes writes: a byte above 0x7f, or the backslash.
    if (byte >= 0x80 || byte == '\\') {
      out += static_cast<char>(byte);
      at += 4;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace report
}  // namespace zorvik
