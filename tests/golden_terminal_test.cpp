// Whole runs with a pseudo-terminal as standard output: the expected reports
// with their colour sequences in place.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "golden_file.h"

namespace {

using zorvik_test::Golden;

struct Output {
  std::string text;
  int status = -1;
};

// Runs the program with a terminal as its standard output; output processing
// is off, so line ends arrive as written.
Output RunThroughTerminal(const char* program) {
  Output output;
  termios settings{};
  cfmakeraw(&settings);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, &settings, nullptr);
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) {
    return output;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      output.text.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed the terminal
    }
  }
  close(master);
  waitpid(child, &output.status, 0);
  return output;
}

std::string WithoutEscapes(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b') {
      i = text.find('m', i);
      if (i == std::string::npos) {
        break;
      }
    } else {
      plain += text[i];
    }
  }
  return plain;
}

struct TerminalCase {
  const char* program;
  const char* golden;
};

TEST(GoldenReport, TerminalOutputIsColouredInPlace) {
  const TerminalCase kRuns[] = {
      {ZORVIK_DEMO_SHAPE_RUN, "demo_shape"},
      {ZORVIK_EDGE_CASES_RUN, "edge_cases"},
  };
  for (const TerminalCase& run : kRuns) {
    SCOPED_TRACE(run.golden);
    const Output output = RunThroughTerminal(run.program);
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.text, Golden(std::string(run.golden) + ".tty"));
    EXPECT_EQ(WithoutEscapes(output.text), Golden(std::string(run.golden) + ".txt"));
  }
}

}  // namespace
