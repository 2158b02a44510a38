// JSON spellings of the values that the results writer emits.
#ifndef ZORVIK_SRC_REPORTING_JSON_TEXT_H
#define ZORVIK_SRC_REPORTING_JSON_TEXT_H

#include <string>

namespace zorvik {
namespace report {

// The text as a quoted JSON string. Quotes and backslashes are escaped, control
// bytes are written as \u00XX, and valid UTF-8 passes unchanged; since JSON
// text must be UTF-8, a byte that is not part of a valid UTF-8 sequence is
// first written as EscapedBytes does (\xff, in JSON "\\xff"), which the
// results reader maps back.
[[nodiscard]] std::string JsonString(const std::string& text);

// The shortest decimal that reads back as the same double; null for infinity
// and NaN, which JSON cannot spell.
[[nodiscard]] std::string JsonNumber(double value);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_JSON_TEXT_H
