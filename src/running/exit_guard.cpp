// The exit handler that keeps std::exit from passing for a finished run.
#include "running/exit_guard.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "model/registry.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace runner {

namespace {

// An exit handler can reach nothing but a global.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<const ExitGuard*> active{nullptr};

extern "C" void OnProgramExit() {
  if (const ExitGuard* guard = active.exchange(nullptr)) {
    guard->OnExit();
  }
}

}  // namespace

ExitGuard::ExitGuard(std::vector<report::OutputFile*> outputs)
    : outputs(std::move(outputs)), visited(BenchmarkRegistry::visitedEntryPlace()) {
  // Registered once, by the first run: the handlers cannot be taken back.
  static const bool registered = std::atexit(OnProgramExit) == 0;
  (void)registered;
#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAVE_AT_QUICK_EXIT)
  // mingw-w64's C++ library has neither quick_exit nor at_quick_exit.
  static const bool quickRegistered = std::at_quick_exit(OnProgramExit) == 0;
  (void)quickRegistered;
#endif
  active = this;
}

ExitGuard::~ExitGuard() { active = nullptr; }

void ExitGuard::OnExit() const {
  std::cout.flush();
  // The exiting thread's entry, else the guard's thread's: a body thread of
  // a threaded entry visits nothing itself.
  const BenchmarkInfo* entry = BenchmarkRegistry::visitedEntry();
  entry = entry != nullptr ? entry : *visited;
  entry = entry != nullptr ? entry : running.load();
  std::cerr << "zorvik: the program exited while "
            << (entry != nullptr ? report::Printable(entry->getShort())
                                 : std::string("zorvik ran its entries"))
            << (entry != nullptr ? " was running" : "")
            << ": the run is incomplete and no output was written" << std::endl;
  for (report::OutputFile* output : outputs) {
    output->Discard();
  }
  // The rest of the exit would end with the status the body chose.
  std::_Exit(1);
}

}  // namespace runner
}  // namespace zorvik
