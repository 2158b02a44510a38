// Each selected entry once, untimed.
#include "running/dry_run.h"

#include <exception>
#include <string>

#include "measuring/sampling.h"
#include "reporting/printable_text.h"
#include "running/exit_guard.h"

namespace zorvik {
namespace runner {

namespace {

using console::ConsoleColor;

// Empty when the entry's SetUp, one call and TearDown ran; else what failed.
std::string TryOnce(const BenchmarkInfo& info) {
  // Every exception is turned into text here, so a failing entry is counted by DryRun and the
  // entries after it still run. The fixture is a temporary and is gone before this returns.
  try {
    (void)measuring::NewFixture(info)->Run(1);
    return "";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

int DryRun(const model::Selection& selection, const report::ReportStream& out) {
  // A body that exits must not pass for a dry run that ended well.
  ExitGuard exitGuard({});
  std::ostream& stream = out.stream();
  std::size_t tried = 0;
  std::size_t failed = 0;
  for (const auto* list : {&selection.baselines, &selection.benchmarks}) {
    for (const auto& info : *list) {
      ++tried;
      stream << "[ DRY RUN  ] " << report::Printable(info->getShort()) << std::endl;
      exitGuard.Running(info.get());
      const std::string failure = TryOnce(*info);
      exitGuard.Running(nullptr);
      if (failure.empty()) {
        out.Paint(ConsoleColor::GreenBright);
        stream << "[       OK ] ";
        out.Paint(ConsoleColor::Default);
        stream << report::Printable(info->getShort()) << std::endl;
        continue;
      }
      ++failed;
      out.Paint(ConsoleColor::RedBright);
      stream << "[  FAILED  ] ";
      out.Paint(ConsoleColor::Default);
      stream << report::Printable(info->getShort()) << ": " << report::Printable(failure)
             << std::endl;
    }
  }
  stream << "Dry run: " << tried << (tried == 1 ? " entry, " : " entries, ") << failed
         << " failed; nothing was timed." << std::endl;
  return failed == 0 ? 0 : 1;
}

}  // namespace runner
}  // namespace zorvik
