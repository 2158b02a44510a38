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
// nor hide the rest of one. Other bytes are kept.
[[nodiscard]] std::string Printable(const std::string& text);

// A table pads its names to the longest up to this width; a longer one pushes
// its own row's figures right rather than every row's.
constexpr std::size_t kMostNameWidth = 60;

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_PRINTABLE_TEXT_H
