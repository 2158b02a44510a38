// Console colours on POSIX terminals: where the sequences go, and when.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "zorvik/console.h"

namespace {

using zorvik::console::ConsoleColor;
using zorvik::console::SetConsoleColor;

// Points standard output at `fd` while alive.
class RedirectStdout {
 public:
  // The duplicate is taken before dup2 replaces descriptor 1. Flushing first sends text already
  // buffered to the old target, not to `fd`.
  explicit RedirectStdout(int fd) : saved(dup(STDOUT_FILENO)) {
    std::cout.flush();
    dup2(fd, STDOUT_FILENO);
  }
  // Flushes while `fd` is still in place, so text buffered during the redirection lands there;
  // only then is the old target restored and its duplicate closed.
  ~RedirectStdout() {
    std::cout.flush();
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  // A copy would restore and close the same saved descriptor twice.
  RedirectStdout(const RedirectStdout&) = delete;
  RedirectStdout& operator=(const RedirectStdout&) = delete;

 private:
  int saved;
};

// Reads until end of file or an error. Without O_NONBLOCK, a descriptor whose other end is still
// open would block once it is drained.
std::string ReadAvailable(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

TEST(SetConsoleColor, WritesNothingIntoAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    const RedirectStdout redirect(fds[1]);
    for (int value = -1; value <= 16; ++value) {
      SetConsoleColor(static_cast<ConsoleColor>(value));
    }
    std::cout << "text";
  }
  // The redirection has ended by now, so its destructor has already flushed "text" into the pipe.
  close(fds[1]);
  EXPECT_EQ(ReadAvailable(fds[0]), "text");
  close(fds[0]);
}

TEST(SetConsoleColor, OnATerminalSwitchesAfterTheTextWrittenBefore) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  {
    const RedirectStdout redirect(slave);
    std::cout << "before";  // still buffered when the switch comes
    SetConsoleColor(ConsoleColor::Yellow);
    std::cout << "tag";
    SetConsoleColor(ConsoleColor::Default);
    SetConsoleColor(ConsoleColor::White);
  }
  close(slave);
  // White shows as the same plain reset as Default, and the second reset is still written.
  EXPECT_EQ(ReadAvailable(master), "before\x1b[0;33mtag\x1b[0m\x1b[0m");
  close(master);
}

}  // namespace
