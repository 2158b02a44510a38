// Console colours on Windows, by the console's text attribute.
#include <windows.h>

#include <iostream>

#include "platform/console_attribute.h"
#include "platform/console_stream.h"

namespace zorvik {
namespace console {

void SetConsoleColor(ConsoleColor color) {
  const WORD attribute = ConsoleAttribute(color);
  // The text already given to std::cout goes out first, so it keeps the colour
  // that was in force when it was written.
  std::cout.flush();
  // The handle is fetched on every call and neither result is examined: when
  // standard output is not a console the call fails and nothing changes.
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void PaintConsole(std::ostream& out, ConsoleColor color) {
  if (&out == &std::cout) {
    SetConsoleColor(color);
  }
}

void PaintAlways(std::ostream& out, ConsoleColor color) { PaintConsole(out, color); }

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::size_t TerminalColumns(const std::ostream& out) {
  DWORD which = 0;
  if (&out == &std::cout) {
    which = STD_OUTPUT_HANDLE;
  } else if (&out == &std::cerr || &out == &std::clog) {
    which = STD_ERROR_HANDLE;
  } else {
    return 0;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(which), &info) == 0) {
    return 0;
  }
  return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

}  // namespace console
}  // namespace zorvik
