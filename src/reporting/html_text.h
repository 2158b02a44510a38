// The program's text (names, messages, warnings, the context) made safe to
// write into an HTML page.
#ifndef ZORVIK_SRC_REPORTING_HTML_TEXT_H
#define ZORVIK_SRC_REPORTING_HTML_TEXT_H

#include <cstddef>
#include <string>

namespace zorvik {
namespace report {

// The text for an element's content or a quoted attribute: & < > " ' as
// character references; a byte that is not part of valid UTF-8, a control
// character other than tab, line feed and carriage return, and a noncharacter
// as U+FFFD, since an HTML page may hold none of them. Valid UTF-8 passes.
[[nodiscard]] std::string HtmlEscaped(const std::string& text);

// The text cut to at most `characters` characters, the last of them an
// ellipsis, never inside a UTF-8 sequence; the text itself when it is short
// enough. Not escaped.
[[nodiscard]] std::string Shortened(const std::string& text, std::size_t characters);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_HTML_TEXT_H
