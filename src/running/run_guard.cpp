// The process-wide run lock and its re-entry check.
#include "running/run_guard.h"

#include <stdexcept>
#include <string>

#include "model/registry.h"

namespace zorvik {
namespace runner {

namespace {

std::mutex& RunMutex() {
  static std::mutex mutex;
  return mutex;
}

bool& HoldsRun() {
  thread_local bool holds = false;
  return holds;
}

}  // namespace

RunGuard::RunGuard(const char* function) {
  if (HoldsRun()) {
    const BenchmarkInfo* entry = BenchmarkRegistry::visitedEntry();
    throw std::logic_error(std::string(function) + " called from " +
                           (entry != nullptr ? entry->getShort() : std::string("a running entry")) +
                           " while zorvik runs; call it after the run instead");
  }
  lock = std::unique_lock<std::mutex>(RunMutex());
  HoldsRun() = true;
}

RunGuard::~RunGuard() { HoldsRun() = false; }

}  // namespace runner
}  // namespace zorvik
