// One run at a time in a process, and none started from inside a run.
#ifndef ZORVIK_SRC_RUNNING_RUN_GUARD_H
#define ZORVIK_SRC_RUNNING_RUN_GUARD_H

namespace zorvik {
namespace runner {

// Held by Run and Main for the whole run. It never waits: a call while a run
// goes on is refused with std::logic_error naming `function`, whether it comes
// from the running thread (a body, a SetUp, a TearDown calling back into
// zorvik) or from any other thread, one that a body starts and joins
// included, since waiting for the run could then never end.
class RunGuard {
 public:
  explicit RunGuard(const char* function);
  ~RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
};

// Refuses a call from the running thread, as RunGuard does; a call from any
// other thread goes on, as it reads only results published whole.
void RefuseInsideRun(const char* function);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_RUN_GUARD_H
