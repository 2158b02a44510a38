// The process-wide run flag and its re-entry check.
#include "running/run_guard.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "model/registry.h"

namespace zorvik {
namespace runner {

namespace {

// A run is marked by two flags: an atomic one that the whole process shares, and a thread-local
// one set in the thread that holds the run. A new guard checks the thread's flag first, so a call
// from inside a run is told which entry made it. Only then does it claim the shared flag.
std::atomic<bool>& Running() {
  static std::atomic<bool> running{false};
  return running;
}

bool& HoldsRun() {
  thread_local bool holds = false;
  return holds;
}

}  // namespace

void RefuseInsideRun(const char* function) {
  if (HoldsRun()) {
    const BenchmarkInfo* entry = BenchmarkRegistry::visitedEntry();
    throw std::logic_error(std::string(function) + " called from " +
                           (entry != nullptr ? entry->getShort() : std::string("a running entry")) +
                           " while zorvik runs; call it after the run instead");
  }
}

RunGuard::RunGuard(const char* function) {
  RefuseInsideRun(function);
  bool idle = false;
  // Test and claim are one step, so of two threads only one gets through.
  if (!Running().compare_exchange_strong(idle, true)) {
    throw std::logic_error(std::string(function) +
                           " called while zorvik runs on another thread; call it after the run "
                           "instead");
  }
  HoldsRun() = true;
}

RunGuard::~RunGuard() {
  HoldsRun() = false;
  Running().store(false);
}

}  // namespace runner
}  // namespace zorvik
