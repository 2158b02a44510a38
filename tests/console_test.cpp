// Console colours: the attribute table, its ANSI form, and where sequences go.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "console_attribute.h"

namespace {

using zorvik::console::AnsiSequence;
using zorvik::console::ConsoleAttribute;
using zorvik::console::ConsoleColor;
using zorvik::console::SetConsoleColor;

// One row of expectations. The value is a plain int so that rows can also hold numbers just
// outside the colours, such as -1 and 16.
struct ColourCase {
  int value;
  // The low four bits are the text colour with 8 for brightness, the next four the background.
  // Blue is 1 and red is 4, the reverse of the ANSI digits: 0x0C, bright red, becomes 91, and 0x4F
  // becomes 97 on 41.
  std::uint16_t attribute;
  const char* ansi;
};

// Every value from -1 to 16: the console attribute and the terminal sequence
// that shows the same components, brightness and background.
const ColourCase kColours[] = {
    {-1, 0x07, "\x1b[0m"},       {0, 0x07, "\x1b[0m"},     {1, 0x04, "\x1b[0;31m"},
    {2, 0x0C, "\x1b[0;91m"},     {3, 0x02, "\x1b[0;32m"},  {4, 0x0A, "\x1b[0;92m"},
    {5, 0x01, "\x1b[0;34m"},     {6, 0x09, "\x1b[0;94m"},  {7, 0x03, "\x1b[0;36m"},
    {8, 0x0B, "\x1b[0;96m"},     {9, 0x06, "\x1b[0;33m"},  {10, 0x0E, "\x1b[0;93m"},
    {11, 0x07, "\x1b[0m"},       {12, 0x0F, "\x1b[0;97m"}, {13, 0x47, "\x1b[0;37;41m"},
    {14, 0x4F, "\x1b[0;97;41m"}, {15, 0x0D, "\x1b[0;95m"}, {16, 0x07, "\x1b[0m"},
};

TEST(ConsoleAttribute, FollowsTheColourTable) {
  for (const ColourCase& c : kColours) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(c.value)), c.attribute);
    // Takes the attribute from the table, not from ConsoleAttribute, so a fault in one function
    // does not hide or cause a failure in the other.
    EXPECT_EQ(AnsiSequence(c.attribute), c.ansi);
  }
  // Values far outside the table get the same 0x07 as its edge rows.
  EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(-1000)), 0x07);
  EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(1000)), 0x07);
}

// Points standard output at `fd` while alive.
class RedirectStdout {
 public:
  // `saved` must be initialised before the body redirects descriptor 1, or the way back would be
  // lost.
  explicit RedirectStdout(int fd) : saved(dup(STDOUT_FILENO)) {
    std::cout.flush();
    dup2(fd, STDOUT_FILENO);
  }
  // The order matters: flush into `fd`, restore, then close the duplicate, which dup2 still needs.
  ~RedirectStdout() {
    std::cout.flush();
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  RedirectStdout(const RedirectStdout&) = delete;
  RedirectStdout& operator=(const RedirectStdout&) = delete;

 private:
  int saved;
};

std::string ReadAvailable(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string text;
  char buffer[256];
  // Both 0, when a pipe's writers are gone, and -1, when nothing is waiting, end the loop.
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
    // Runs through the whole table, including the out-of-range rows; a single sequence written
    // would show up in front of "text".
    for (const ColourCase& c : kColours) {
      SetConsoleColor(static_cast<ConsoleColor>(c.value));
    }
    std::cout << "text";
  }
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
    // Must push "before" out ahead of its own sequence, or the colour would start too early in the
    // text read back.
    SetConsoleColor(ConsoleColor::Yellow);
    std::cout << "tag";
    SetConsoleColor(ConsoleColor::Default);
    SetConsoleColor(ConsoleColor::White);
  }
  // Closed only after the inner scope has flushed and restored standard output.
  close(slave);
  EXPECT_EQ(ReadAvailable(master), "before\x1b[0;33mtag\x1b[0m\x1b[0m");
  close(master);
}

}  // namespace
