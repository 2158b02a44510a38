// Programs started and waited for: a worker process's end, bounded in time.
#ifndef ZORVIK_SRC_PLATFORM_CHILD_PROCESS_H
#define ZORVIK_SRC_PLATFORM_CHILD_PROCESS_H

#include <atomic>
#include <string>
#include <vector>

namespace zorvik {
namespace platform {

enum class ChildEnd {
  Exited,      // it returned or called exit: `status` holds its exit status
  Crashed,     // a signal (POSIX) or an unhandled exception (Windows) ended it
  TimedOut,    // it ran past the bound and was ended
  Stopped,     // `stop` was set while it ran, and it was ended
  NotStarted,  // it could not be started
};

struct ChildOutcome {
  ChildEnd end = ChildEnd::NotStarted;
  // The exit status of an Exited child.
  int status = 0;
  // What happened, in words for a message: "exited with status 7", "crashed:
  // signal 11 (Segmentation fault)", "ran past its time bound and was ended"...
  std::string description;
};

struct ChildSettings {
  // The bound on the child's time, in seconds; 0 or less: none.
  double timeoutSeconds = 0.0;
  // Whether the child's standard output goes to the null device; its
  // standard error is always the caller's.
  bool discardOutput = false;
  // Polled while the child runs; a value other than 0 ends it.
  const std::atomic<int>* stop = nullptr;
  // "NAME=value" entries added to the caller's environment for the child, in
  // place of any that the caller has of the same name.
  std::vector<std::string> environment;
};

// Starts arguments[0] with the arguments, in the caller's environment (with
// settings.environment) and directory, and waits for its end. arguments[0] is the program's path,
// not searched for on the PATH.
[[nodiscard]] ChildOutcome RunChild(const std::vector<std::string>& arguments,
                                    const ChildSettings& settings);

// The path of the running program's own executable; empty, with `error` set,
// when the system does not tell.
[[nodiscard]] std::string OwnExecutable(std::string& error);

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_CHILD_PROCESS_H
