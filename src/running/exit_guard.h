// A program that calls std::exit while zorvik runs its entries.
#ifndef ZORVIK_SRC_RUNNING_EXIT_GUARD_H
#define ZORVIK_SRC_RUNNING_EXIT_GUARD_H

#include <atomic>
#include <vector>

#include "reporting/output_file.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

// While it exists, std::exit or std::quick_exit (called by a body, say, on
// any thread) does not end the program as if the run were complete: standard
// error says which entry was running, the outputs' temporary twins are
// removed, and the process ends at once with status 1. One at a time, made on
// the thread that runs the entries.
class ExitGuard {
 public:
  explicit ExitGuard(std::vector<report::OutputFile*> outputs);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

  // For a run that does not visit the registry's lists (a dry run): the entry
  // it runs now.
  void Running(const BenchmarkInfo* entry) { running = entry; }

  // What the exit handler does, while a guard exists.
  void OnExit() const;

 private:
  std::vector<report::OutputFile*> outputs;
  // The entry that the guard's thread visits, for an exit on another thread.
  const BenchmarkInfo* const* visited;
  std::atomic<const BenchmarkInfo*> running{nullptr};
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_EXIT_GUARD_H
