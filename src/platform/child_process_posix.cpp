// Worker processes on POSIX systems: fork and exec, then waitpid in steps so
// that the bound and the stop flag are seen while the child runs. A child
// never outlives the caller: on Linux the kernel kills it when the caller
// dies; elsewhere a small watcher process does, when the pipe whose one end
// the caller holds reads its end.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/child_process.h"

// The kernel's parent-death signal; ZORVIK_PARENT_WATCHER builds the watcher
// process of other systems on Linux too, so that its tests run here.
#if defined(__linux__) && !defined(ZORVIK_PARENT_WATCHER)
#include <sys/prctl.h>
#define ZORVIK_PARENT_DEATH_SIGNAL 1
#endif

// POSIX's environment of the process, which no header declares.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

namespace zorvik {
namespace platform {

namespace {

// Short enough that a stop ends the child at once as a person sees it, long
// enough that the waiting costs the measuring child nothing it could notice.
constexpr std::chrono::milliseconds kPollStep(5);

// A forked child's status when it cannot exec the program.
constexpr int kExecFailed = 127;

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
    entries.push_back(const_cast<char*>(entry.c_str()));  // NOLINT: execve does not write
  }
  entries.push_back(nullptr);
  return entries;
}

void Reap(pid_t process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
}

// A pipe whose two ends are closed on exec, so that no program started later
// holds either. Not atomic where pipe2 is missing: a program that another
// thread starts at that moment may keep a copy.
bool ClosedOnExecPipe(std::array<int, 2>& ends) {
  if (pipe(ends.data()) != 0) {
    return false;
  }
  for (const int end : ends) {
    (void)fcntl(end, F_SETFD, FD_CLOEXEC);  // NOLINT(*-pro-type-vararg)
  }
  return true;
}

// The child's process group, which holds the child and whatever it starts,
// and without the kernel's parent-death signal the watcher too.
struct Started {
  pid_t child = -1;
  pid_t group = -1;
  pid_t watcher = -1;    // -1: none
  int watcherPipe = -1;  // the caller's end; its closing ends the watcher's wait
};

// Kills the group and reaps the child and the watcher, so that no zombie
// stays behind.
void Kill(const Started& started) {
  (void)kill(-started.group, SIGKILL);
  Reap(started.child);
  if (started.watcher > 0) {
    Reap(started.watcher);
    (void)close(started.watcherPipe);
  }
}

// The child, once its normal end was seen: the watcher goes without killing.
void Release(const Started& started) {
  if (started.watcher > 0) {
    (void)kill(started.watcher, SIGKILL);
    Reap(started.watcher);
    (void)close(started.watcherPipe);
  }
}

#if !defined(ZORVIK_PARENT_DEATH_SIGNAL)
// A process of its own group that waits on the pipe and kills its group, into
// which the child goes, when the read ends: when the caller closed its end or
// died. Async-signal-safe calls only, as after any fork of a process that may
// have threads.
pid_t StartWatcher(std::array<int, 2>& ends) {
  const pid_t watcher = fork();
  if (watcher == 0) {
    (void)setpgid(0, 0);
    (void)close(ends[1]);
    // Nothing of the caller's output stays open in it.
    for (int descriptor = 0; descriptor <= STDERR_FILENO; ++descriptor) {
      (void)close(descriptor);
    }
    char byte = 0;
    while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
    }
    (void)kill(0, SIGKILL);
    _exit(0);
  }
  if (watcher > 0) {
    // Here too, so that the group exists before the child joins it.
    (void)setpgid(watcher, watcher);
  }
  (void)close(ends[0]);
  return watcher;
}
#endif

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, const ChildSettings& settings) {
  ChildOutcome outcome;
  if (arguments.empty()) {
    outcome.description = "could not be started: no program";
    return outcome;
  }
  // execve takes char* const[] and does not write through it. Everything the
  // child needs is made before the fork.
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

  // The watcher first, so that it holds no copy of what the child gets.
  Started started;
#if !defined(ZORVIK_PARENT_DEATH_SIGNAL)
  std::array<int, 2> watcherEnds = {-1, -1};
  if (ClosedOnExecPipe(watcherEnds)) {
    started.watcher = StartWatcher(watcherEnds);
    if (started.watcher > 0) {
      started.watcherPipe = watcherEnds[1];
    } else {
      (void)close(watcherEnds[1]);
    }
  }
#endif
  const int nullDevice =
      settings.discardOutput ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;  // NOLINT(*-vararg)
  // Without it the child's output would land in the caller's own.
  if (settings.discardOutput && nullDevice < 0) {
    const int error = errno;
    Release(started);
    outcome.description =
        "could not be started: its output has nowhere to go, as /dev/null "
        "cannot be opened: " +
        std::string(std::strerror(error));
    return outcome;
  }
  // The child writes exec's errno here when it fails; the pipe closes on exec.
  std::array<int, 2> execError = {-1, -1};
  if (!ClosedOnExecPipe(execError)) {
    const int error = errno;
    Release(started);
    if (nullDevice >= 0) {
      (void)close(nullDevice);
    }
    outcome.description = "could not be started: " + std::string(std::strerror(error));
    return outcome;
  }
  // A process group of its own (the watcher's when there is one): the child
  // and whatever it starts end together. The terminal's interrupt then reaches
  // the caller alone, which ends the child.
  const pid_t group = started.watcher > 0 ? started.watcher : 0;
  // Made before the fork: the child of a process with threads may not allocate.
  std::vector<char*> environment = EnvironmentWith(settings.environment);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    (void)setpgid(0, group);
#if defined(ZORVIK_PARENT_DEATH_SIGNAL)
    // Sent when the thread that forked ends: this one, which waits for the
    // child's end before it returns.
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);  // NOLINT(*-pro-type-vararg)
#endif
    // The caller may have died before the line above, or before the child
    // joined the watcher's group: then nothing would end the child.
    if (getppid() != parent) {
      _exit(kExecFailed);
    }
    if (nullDevice >= 0) {
      (void)dup2(nullDevice, STDOUT_FILENO);
    }
    execve(argv[0], argv.data(), environment.data());
    const int error = errno;
    (void)!write(execError[1], &error, sizeof error);
    _exit(kExecFailed);
  }
  if (nullDevice >= 0) {
    (void)close(nullDevice);
  }
  (void)close(execError[1]);
  if (child < 0) {
    const int error = errno;
    (void)close(execError[0]);
    Release(started);
    outcome.description = "could not be started: " + std::string(std::strerror(error));
    return outcome;
  }
  // Here too, so that the group is the child's before the caller goes on.
  (void)setpgid(child, group == 0 ? child : group);
  started.child = child;
  started.group = group == 0 ? child : group;
  int error = 0;
  ssize_t got = 0;
  while ((got = read(execError[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  (void)close(execError[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    Kill(started);
    outcome.description = "could not be started: " + std::string(std::strerror(error));
    return outcome;
  }

  const auto start = std::chrono::steady_clock::now();
  const auto bound = std::chrono::duration<double>(settings.timeoutSeconds);
  for (;;) {
    int status = 0;
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) {
      Release(started);
      return Ended(status);
    }
    if (waited < 0 && errno != EINTR) {
      outcome.end = ChildEnd::Crashed;
      outcome.description = "was lost: " + std::string(std::strerror(errno));
      Release(started);
      return outcome;
    }
    if (settings.stop != nullptr && settings.stop->load() != 0) {
      Kill(started);
      outcome.end = ChildEnd::Stopped;
      outcome.description = "was ended on an interrupt";
      return outcome;
    }
    if (settings.timeoutSeconds > 0.0 && std::chrono::steady_clock::now() - start > bound) {
      Kill(started);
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
