// The report's fixed-format lines and their colours.
#include "reporting/report.h"

#include <iostream>

#include "model/registry.h"
#include "zorvik/console.h"

namespace zorvik {
namespace report {

using console::ConsoleColor;
using console::SetConsoleColor;

void PrintBar(const std::string& text) {
  SetConsoleColor(ConsoleColor::GreenBright);
  std::cout << "[==========] ";
  SetConsoleColor(ConsoleColor::Default);
  std::cout << text << std::endl;
}

void PrintStage(const std::string& text) {
  SetConsoleColor(ConsoleColor::GreenBright);
  std::cout << "[==========] " << std::endl;
  std::cout << "[ STAGE    ] ";
  SetConsoleColor(ConsoleColor::Default);
  std::cout << text << std::endl;
  SetConsoleColor(ConsoleColor::GreenBright);
  std::cout << "[==========] " << std::endl;
  SetConsoleColor(ConsoleColor::Default);
}

void PrintRun(std::shared_ptr<BenchmarkInfo> info) {
  SetConsoleColor(ConsoleColor::Default);
  std::cout << "[ RUN      ] " << info->get() << std::endl;
}

void PrintAuto(std::shared_ptr<BenchmarkInfo> info) {
  SetConsoleColor(ConsoleColor::Yellow);
  std::cout << "[   AUTO   ] ";
  SetConsoleColor(ConsoleColor::Default);
  std::cout << info->get() << std::endl;
}

void PrintDone(std::shared_ptr<BenchmarkInfo> info) {
  SetConsoleColor(ConsoleColor::Default);
  std::cout << "[     DONE ] " << info->getShort() << " "
            << " (" << static_cast<double>(info->getRunTime()) / 1000000.0 << " sec)"
            << " [" << info->getOps() << " calls in " << info->getRunTime() << " usec]"
            << " [" << info->getUsPerOp() << " us/call]"
            << " [" << info->getOpsPerSecond() << " calls/sec]" << std::endl;
}

void PrintBaselineComparison(std::shared_ptr<BenchmarkInfo> info) {
  const std::string groupName = info->getGroupName();
  if (groupName.empty()) {
    return;
  }
  const std::shared_ptr<BenchmarkInfo> baseline =
      BenchmarkRegistry::instance().findBaseline(groupName);
  if (!baseline) {
    return;
  }
  SetConsoleColor(ConsoleColor::Cyan);
  std::cout << "[ BASELINE ] ";
  SetConsoleColor(ConsoleColor::Default);
  std::cout << info->getShort() << " "
            << static_cast<double>(info->getRunTime()) /
                   static_cast<double>(baseline->getBaselineUnit())
            << std::endl;
}

}  // namespace report
}  // namespace zorvik
