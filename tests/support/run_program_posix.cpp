// Child processes on POSIX systems: fork, exec and a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "run_program.h"

namespace zorvik_test {

ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  ProgramOutput output;
  // The entries point into the strings of program and arguments, which outlive the call. execv
  // takes pointers to non-const char, hence the casts.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    return output;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent must give up its own write end: while any copy stays open, read waits for more
  // instead of returning 0 at the end of the output.
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return output;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      output.text.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained; a child with more output than the pipe holds would
  // otherwise block in its write and never exit.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

std::string WithPlatformLineEnds(const std::string& text) { return text; }

}  // namespace zorvik_test
