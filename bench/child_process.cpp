// Child processes on POSIX systems: posix_spawn with standard error on a pipe.
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

// POSIX leaves this declaration to the program; posix_spawn gets it so that the child inherits the
// environment.
extern char** environ;

namespace zorvik_bench {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "zorvik_bench: %s\n", what.c_str());
  std::exit(1);
}

// Sorts one line by its first word. A repeated result key keeps the last value.
void ParseLine(const std::string& line, ChildRun& run) {
  std::istringstream words(line);
  std::string tag;
  std::string key;
  double value = 0.0;
  // Fewer than two words cannot be a figure or a refusal; clearing the tag sends such a line to
  // the pass-on branch, as does a result whose value is not a number.
  if (!(words >> tag >> key)) {
    tag.clear();
  }
  if (tag == "result" && words >> value) {
    run.results[key] = value;
  } else if (tag == "refused") {
    run.refused.insert(key);
  } else if (!line.empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) {
    // These point into the strings of words, which must stay unchanged until the spawn.
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    Fail(std::string("pipe: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The actions run in the order added, so the pipe is copied to standard error before its
  // original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, read would never report the end of the stream.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    Fail("cannot start " + program + ": " + std::strerror(spawned));
  }

  std::string text;
  char buffer[4096];
  for (;;) {
    // Reads to the end before waiting: a child blocked on a full pipe would never exit.
    const ssize_t got = read(pipeEnds[0], buffer, sizeof(buffer));
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const auto end = std::chrono::steady_clock::now();
  run.wallSeconds = std::chrono::duration<double>(end - start).count();

  // Parsed after the clock has stopped, but before the status check, so a failing child's own
  // messages still appear.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ParseLine(line, run);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(program + " failed");
  }
  return run;
}

// A refused body has no entry here either, so ask Refused first where a harness may decline.
double Result(const ChildRun& run, const std::string& key) {
  const auto found = run.results.find(key);
  if (found == run.results.end()) {
    Fail("no figure \"" + key + "\" from a measuring program");
  }
  return found->second;
}

bool Refused(const ChildRun& run, const std::string& key) { return run.refused.count(key) != 0; }

}  // namespace zorvik_bench
