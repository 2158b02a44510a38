// zorvik::Run: the two stages, baselines first, and the report around them.
#include "zorvik/run.h"

#include <iostream>
#include <string>

#include "model/registry.h"
#include "reporting/report.h"
#include "running/runner.h"
#include "zorvik/console.h"

namespace zorvik {

void Run(int /*argc*/, char** /*argv*/) {
  report::PrintBar("");
  std::cout << std::fixed;
  console::SetConsoleColor(console::ConsoleColor::GreenBright);
  std::cout << "[  ZORVIK  ]" << std::endl;
  console::SetConsoleColor(console::ConsoleColor::Default);

  runner::RunBaselineStage();
  runner::RunBenchmarkStage();

  // Two statements: the benchmark list is counted first.
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  std::uint64_t count = registry.getTestCount();
  count += registry.getBaselineCount();
  report::PrintStage("Completed.  " + std::to_string(count) + " tests complete.");
}

}  // namespace zorvik
