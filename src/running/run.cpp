// zorvik::Run: the two stages, baselines first, and the report around them.
#include "zorvik/run.h"

#include <iostream>

#include "reporting/console_reporter.h"
#include "running/run_guard.h"
#include "running/runner.h"

namespace zorvik {

void Run(int /*argc*/, char** /*argv*/) {
  const runner::RunGuard guard("zorvik::Run");
  report::ConsoleReporter reporter(std::cout, report::Colors::Terminal, false);
  (void)runner::RunStages({}, reporter);
}

}  // namespace zorvik
