// A program that calls std::exit while zorvik runs its entries.
#ifndef ZORVIK_SRC_RUNNING_EXIT_GUARD_H
#define ZORVIK_SRC_RUNNING_EXIT_GUARD_H

#include <vector>

#include "reporting/output_file.h"

namespace zorvik {
namespace runner {

// While it exists, std::exit (called by a body, say) does not end the program
// as if the run were complete: standard error says which entry was running,
// the outputs' temporary twins are removed, and the process ends at once with
// status 1. One at a time, on the thread that runs Main.
class ExitGuard {
 public:
  explicit ExitGuard(std::vector<report::OutputFile*> outputs);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

  // What the exit handler does, while a guard exists.
  void OnExit() const;

 private:
  std::vector<report::OutputFile*> outputs;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_EXIT_GUARD_H
