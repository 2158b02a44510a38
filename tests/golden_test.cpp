// Whole runs compared byte for byte with their expected reports, through a
// pipe and through a pseudo-terminal.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Output {
  std::string text;
  int status = -1;
};

Output RunThroughPipe(const std::string& command) {
  Output output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.text.append(buffer, n);
  }
  output.status = pclose(pipe);
  return output;
}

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

std::string Golden(const std::string& name) {
  std::ifstream file(std::string(ZORVIK_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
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

struct RunCase {
  const char* program;
  const char* arguments;
  const char* golden;
};

const RunCase kRuns[] = {
    {ZORVIK_DEMO_SHAPE_RUN, "", "demo_shape.txt"},
    {ZORVIK_EDGE_CASES_RUN, "", "edge_cases.txt"},
    {ZORVIK_EDGE_CASES_RUN, " --help -x 'two words' ''", "edge_cases.txt"},
    {ZORVIK_EMPTY_RUN, "", "empty.txt"},
};

TEST(GoldenReport, PipedOutputIsThePlainReport) {
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(std::string(run.golden) + run.arguments);
    const Output output = RunThroughPipe(std::string("'") + run.program + "'" + run.arguments);
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.text, Golden(run.golden));
    EXPECT_EQ(output.text.find('\x1b'), std::string::npos);
  }
}

TEST(GoldenReport, LineCountsMatchTheRunShapes) {
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  EXPECT_EQ(lines(Golden("demo_shape.txt")), 24);
  EXPECT_EQ(lines(Golden("empty.txt")), 11);
}

TEST(GoldenReport, TerminalOutputIsColouredInPlace) {
  for (const RunCase& run : {kRuns[0], kRuns[1]}) {
    SCOPED_TRACE(run.golden);
    const Output output = RunThroughTerminal(run.program);
    EXPECT_EQ(output.status, 0);
    const std::string golden = run.golden;
    EXPECT_EQ(output.text, Golden(golden.substr(0, golden.size() - 4) + ".tty"));
    EXPECT_EQ(WithoutEscapes(output.text), Golden(run.golden));
  }
}

}  // namespace
