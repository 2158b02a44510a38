// Console colours on POSIX terminals, by ANSI control sequences.
#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

#include "platform/console_attribute.h"
#include "platform/console_stream.h"

namespace zorvik {
namespace console {

void SetConsoleColor(ConsoleColor color) {
  const std::string sequence = AnsiSequence(ConsoleAttribute(color));
  // Asked on every call: a file or a pipe never receives a sequence.
  if (isatty(STDOUT_FILENO) == 0) {
    return;
  }
  // The text already given to std::cout goes out first, so it keeps the colour
  // that was in force when it was written. The sequence bypasses the stream, so
  // a program that redirects std::cout's buffer captures plain text.
  std::cout.flush();
  std::size_t done = 0;
  while (done < sequence.size()) {
    const ssize_t written = write(STDOUT_FILENO, &sequence[done], sequence.size() - done);
    if (written <= 0) {
      return;  // errors of standard output are ignored
    }
    done += static_cast<std::size_t>(written);
  }
}

void PaintConsole(std::ostream& out, ConsoleColor color) {
  if (&out == &std::cout) {
    SetConsoleColor(color);
  }
}

void PaintAlways(std::ostream& out, ConsoleColor color) {
  out << AnsiSequence(ConsoleAttribute(color));
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

std::size_t TerminalColumns(const std::ostream& out) {
  int descriptor = -1;
  if (&out == &std::cout) {
    descriptor = STDOUT_FILENO;
  } else if (&out == &std::cerr || &out == &std::clog) {
    descriptor = STDERR_FILENO;
  }
  winsize size{};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): ioctl is the way to ask
  if (descriptor < 0 || ioctl(descriptor, TIOCGWINSZ, &size) != 0) {
    return 0;
  }
  return size.ws_col;
}

}  // namespace console
}  // namespace zorvik
