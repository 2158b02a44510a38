// Names and messages made safe to print on a terminal or in a text report.
#ifndef ZORVIK_SRC_REPORTING_PRINTABLE_TEXT_H
#define ZORVIK_SRC_REPORTING_PRINTABLE_TEXT_H

#include <cstddef>
#include <string>

namespace zorvik {
namespace report {

// `text` with every control character written as \xNN: the C0 controls, DEL
// and, in UTF-8, the C1 controls, as terminals act on all of them. A name that
// holds a line end or an escape sequence can then neither forge a report line
// nor hide the rest of one. Bytes that are not UTF-8, and a backslash that
// would read as such an escape, are written as EscapedBytes writes them;
// other text is kept.
[[nodiscard]] std::string Printable(const std::string& text);

// `text` as well-formed UTF-8 that gives it back: each byte that is not part
// of a UTF-8 character is written as \xNN, and a backslash that starts
// \x and two hex digits as \x5c. Every output writes names so, the JSON too,
// and UnescapedBytes, which the results reader uses, maps them back.
[[nodiscard]] std::string EscapedBytes(const std::string& text);
[[nodiscard]] std::string UnescapedBytes(const std::string& text);

// A table pads its names to the longest up to this width; a longer one pushes
// its own row's figures right rather than every row's.
constexpr std::size_t kMostNameWidth = 60;

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_PRINTABLE_TEXT_H
