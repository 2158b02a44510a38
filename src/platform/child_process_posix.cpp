// Worker processes on POSIX systems: posix_spawn, then waitpid in steps so
// that the bound and the stop flag are seen while the child runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/child_process.h"

// POSIX's environment of the process, which no header declares.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

namespace zorvik {
namespace platform {

namespace {

// Short enough that a stop ends the child at once as a person sees it, long
// enough that the waiting costs the measuring child nothing it could notice.
constexpr std::chrono::milliseconds kPollStep(5);

ChildOutcome Ended(int status) {
  ChildOutcome outcome;
  if (WIFEXITED(status)) {
    outcome.end = ChildEnd::Exited;
    outcome.status = WEXITSTATUS(status);
    outcome.description = "exited with status " + std::to_string(outcome.status);
  } else if (WIFSIGNALED(status)) {
    outcome.end = ChildEnd::Crashed;
    const int signal = WTERMSIG(status);
    outcome.description =
        "crashed: signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  } else {
    outcome.end = ChildEnd::Crashed;
    outcome.description = "ended with wait status " + std::to_string(status);
  }
  return outcome;
}

// The caller's environment with `added` in place of its entries of the same
// names; the pointers point into environ and `added`.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& added) {
  std::vector<char*> entries;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): environ is a C array
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool replaced = false;
    for (const std::string& name : added) {
      replaced =
          replaced || text.substr(0, text.find('=') + 1) == name.substr(0, name.find('=') + 1);
    }
    if (!replaced) {
      entries.push_back(*entry);
    }
  }
  for (const std::string& entry : added) {
    entries.push_back(const_cast<char*>(entry.c_str()));  // NOLINT: posix_spawn does not write
  }
  entries.push_back(nullptr);
  return entries;
}

// Kills the child's process group, so that what it started goes too, and
// reaps the child, so that no zombie stays behind.
void Kill(pid_t child) {
  (void)kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, const ChildSettings& settings) {
  ChildOutcome outcome;
  if (arguments.empty()) {
    outcome.description = "could not be started: no program";
    return outcome;
  }
  // posix_spawn takes char* const[] and does not write through it.
  std::vector<std::vector<char>> copies;
  copies.reserve(arguments.size());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    copies.emplace_back(argument.begin(), argument.end());
    copies.back().push_back('\0');
    argv.push_back(copies.back().data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (settings.discardOutput) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // A process group of its own: the child and whatever it starts end together.
  // The terminal's interrupt then reaches the caller alone, which ends the child.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> environment = EnvironmentWith(settings.environment);
  pid_t child = 0;
  const int started =
      posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (started != 0) {
    outcome.description = "could not be started: " + std::string(std::strerror(started));
    return outcome;
  }

  const auto start = std::chrono::steady_clock::now();
  const auto bound = std::chrono::duration<double>(settings.timeoutSeconds);
  for (;;) {
    int status = 0;
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) {
      return Ended(status);
    }
    if (waited < 0 && errno != EINTR) {
      outcome.end = ChildEnd::Crashed;
      outcome.description = "was lost: " + std::string(std::strerror(errno));
      return outcome;
    }
    if (settings.stop != nullptr && settings.stop->load() != 0) {
      Kill(child);
      outcome.end = ChildEnd::Stopped;
      outcome.description = "was ended on an interrupt";
      return outcome;
    }
    if (settings.timeoutSeconds > 0.0 && std::chrono::steady_clock::now() - start > bound) {
      Kill(child);
      outcome.end = ChildEnd::TimedOut;
      outcome.description = "ran past its time bound and was ended";
      return outcome;
    }
    std::this_thread::sleep_for(kPollStep);
  }
}

std::string OwnExecutable(std::string& error) {
  std::vector<char> path(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length < 0) {
    error = "cannot find the program's own executable: " + std::string(std::strerror(errno));
    return "";
  }
  return {path.data(), static_cast<std::size_t>(length)};
}

}  // namespace platform
}  // namespace zorvik
