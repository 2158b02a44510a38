// Colours of the report written to a stream, in each platform's way.
#ifndef ZORVIK_SRC_PLATFORM_CONSOLE_STREAM_H
#define ZORVIK_SRC_PLATFORM_CONSOLE_STREAM_H

#include <cstddef>
#include <ostream>

#include "zorvik/console.h"

namespace zorvik {
namespace console {

// SetConsoleColor when `out` is std::cout; nothing for any other stream, whose
// bytes must stay plain.
void PaintConsole(std::ostream& out, ConsoleColor color);

// The colour even into a pipe or a file: on POSIX systems the ANSI sequence
// written into `out`; on Windows, whose colours are console attributes and
// not text, the same as PaintConsole.
void PaintAlways(std::ostream& out, ConsoleColor color);

// Whether standard output is a terminal or console.
[[nodiscard]] bool StandardOutputIsTerminal();
// The same of standard error, where the report goes when standard output
// carries data.
[[nodiscard]] bool StandardErrorIsTerminal();

// The width of the terminal or console window behind `out` (std::cout, or
// std::cerr and std::clog), in columns; 0 for any other stream, when there is
// none, or when it cannot say.
[[nodiscard]] std::size_t TerminalColumns(const std::ostream& out);

}  // namespace console
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_CONSOLE_STREAM_H
