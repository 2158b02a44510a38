// One run at a time in a process, and none started from inside a run.
#ifndef ZORVIK_SRC_RUNNING_RUN_GUARD_H
#define ZORVIK_SRC_RUNNING_RUN_GUARD_H

#include <mutex>

namespace zorvik {
namespace runner {

// Held by Run, Main and the readers of every record's results. Another thread
// waits for the current holder; the thread that holds it (a body, a SetUp, a
// TearDown calling back into zorvik) is refused with std::logic_error naming
// `function` and the entry that called it, since waiting would never end.
class RunGuard {
 public:
  explicit RunGuard(const char* function);
  ~RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  std::unique_lock<std::mutex> lock;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_RUN_GUARD_H
