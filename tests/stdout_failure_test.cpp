// A whole run whose standard output fails: errors of standard output are
// ignored, so the run completes and exits with 0, unless a closed pipe ends
// it by SIGPIPE the way it ends any Unix tool. It never hangs.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

enum class Output { DevFull, Closed, PipeWithoutReader, PipeReaderLeavesAfterOneLine };

struct Outcome {
  int status = -1;
  bool hung = false;
  std::string firstLine;
  std::string errors;  // what the run wrote to standard error
};

constexpr auto kPatience = std::chrono::seconds(60);

// Appends what can be read from `fd` now; false once it is at its end.
bool Drain(int fd, std::string& text) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else {
      return n < 0;  // EAGAIN: more may come; 0: the writer is gone
    }
  }
}

// Reads up to the first line end, or until the deadline passes.
std::string ReadFirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string text;
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) > 0) {
      char buffer[256];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  return text.substr(0, text.find('\n'));
}

// Runs the long report with standard output set up as `output` and SIGPIPE
// either at its default or ignored, and waits for it for a bounded time.
Outcome RunLongReport(Output output, bool ignoreSigpipe) {
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int errors[2];
  int out[2] = {-1, -1};  // standard output of the two pipe cases
  const bool piped =
      output == Output::PipeWithoutReader || output == Output::PipeReaderLeavesAfterOneLine;
  if (pipe(errors) != 0 || (piped && pipe(out) != 0)) {
    return outcome;
  }
  if (output == Output::PipeWithoutReader) {
    close(out[0]);  // before the run starts: nobody ever reads
    out[0] = -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    if (output == Output::DevFull) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
      close(full);
    } else if (output == Output::Closed) {
      close(STDOUT_FILENO);
    } else {
      dup2(out[1], STDOUT_FILENO);
      close(out[1]);
      if (out[0] >= 0) {
        close(out[0]);
      }
    }
    execl(ZORVIK_LONG_REPORT_RUN, ZORVIK_LONG_REPORT_RUN, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errors[1]);
  if (piped) {
    close(out[1]);
  }
  if (child < 0) {
    return outcome;
  }
  if (out[0] >= 0) {
    outcome.firstLine = ReadFirstLine(out[0], deadline);
    close(out[0]);  // the reader leaves
  }
  fcntl(errors[0], F_SETFL, O_NONBLOCK);
  while (waitpid(child, &outcome.status, WNOHANG) != child) {
    Drain(errors[0], outcome.errors);
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.hung = true;
      kill(child, SIGKILL);
      waitpid(child, &outcome.status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  while (Drain(errors[0], outcome.errors) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(errors[0]);
  return outcome;
}

struct OutputCase {
  const char* what;
  Output output;
  bool ignoreSigpipe;
  int signal;  // 0: the run completes and exits with 0
};

const OutputCase kCases[] = {
    {"/dev/full", Output::DevFull, false, 0},
    {"closed", Output::Closed, false, 0},
    {"a pipe nobody reads, SIGPIPE at its default", Output::PipeWithoutReader, false, SIGPIPE},
    {"a pipe nobody reads, SIGPIPE ignored", Output::PipeWithoutReader, true, 0},
    {"a pipe left after one line, SIGPIPE at its default", Output::PipeReaderLeavesAfterOneLine,
     false, SIGPIPE},
    {"a pipe left after one line, SIGPIPE ignored", Output::PipeReaderLeavesAfterOneLine, true, 0},
};

TEST(FailingStdout, EndsTheRunLikeAUnixToolAndNeverHangs) {
  for (const OutputCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = RunLongReport(c.output, c.ignoreSigpipe);
    ASSERT_FALSE(outcome.hung) << "still running after " << kPatience.count() << " s";
    if (c.signal == 0) {
      EXPECT_TRUE(WIFEXITED(outcome.status)) << "status " << outcome.status;
      EXPECT_EQ(WEXITSTATUS(outcome.status), 0);
      EXPECT_EQ(outcome.errors, "3000 of 3000 fillers sampled\n");
    } else {
      EXPECT_TRUE(WIFSIGNALED(outcome.status)) << "status " << outcome.status;
      EXPECT_EQ(WTERMSIG(outcome.status), c.signal);
      EXPECT_EQ(outcome.errors, "");
    }
    if (c.output == Output::PipeReaderLeavesAfterOneLine) {
      EXPECT_EQ(outcome.firstLine, "[==========] ");
    }
  }
}

}  // namespace
