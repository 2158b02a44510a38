// Escaping of JSON strings and spelling of JSON numbers.
#include "reporting/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "model/utf8.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

// Builds JSON text by value: strings are walked by byte position, each step appending an escape, a
// whole UTF-8 sequence or one plain byte, while numbers go through a fixed buffer.
void AppendEscapedByte(std::string& out, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0f];
}

}  // namespace

std::string JsonString(const std::string& raw) {
  // Bytes that are not UTF-8 become text that the results reader maps back.
  const std::string text = EscapedBytes(raw);
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Bytes above 0x7f pass only as part of a valid UTF-8 sequence.
    const model::Utf8Character character = model::Utf8CharacterAt(text, at);
    const std::size_t sequence =
        byte >= 0x80 && character.point != model::kNotUtf8 ? character.length : 0;
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++at;
    } else if (sequence != 0) {
      out.append(text, at, sequence);
      at += sequence;
    } else if (byte >= 0x20 && byte < 0x80) {
      out += static_cast<char>(byte);
      ++at;
    } else {
      AppendEscapedByte(out, byte);
      ++at;
    }
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) {
    return "null";
  }
  // The shortest form of a double takes at most 24 characters, so 32 suffice; to_chars adds no
  // terminator, hence the end pointer.
  std::array<char, 32> buffer{};
  const std::to_chars_result result = std::to_chars(buffer.begin(), buffer.end(), value);
  return {buffer.begin(), result.ptr};
}

}  // namespace report
}  // namespace zorvik
