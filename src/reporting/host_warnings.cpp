// The host's state as warnings on the console.
#include "reporting/host_warnings.h"

#include "reporting/number_text.h"

namespace zorvik {
namespace report {

std::vector<std::string> HostWarnings(const platform::HostState& host, unsigned cpus,
                                      std::optional<unsigned> pinned) {
  std::vector<std::string> warnings;
  if (host.governor && *host.governor != "performance") {
    warnings.emplace_back("the CPU frequency governor is '" + *host.governor +
                          "', not 'performance': the clock speed follows the load");
  }
  if (host.boost && *host.boost) {
    warnings.emplace_back(
        "frequency boost is on: the clock speed follows the temperature and the load");
  }
  // The measuring thread takes one CPU; the rest is what other work may use.
  if (host.loadAverage && cpus > 0 && (*host.loadAverage)[0] > static_cast<double>(cpus - 1)) {
    warnings.emplace_back("the load average (" + model::FixedText((*host.loadAverage)[0], 2) +
                          ") is above the " + std::to_string(cpus - 1) +
                          " CPUs free beside the measuring thread: other work competes with it");
  }
  if (host.virtualMachine && *host.virtualMachine) {
    warnings.emplace_back(
        "it runs in a virtual machine: other guests share the hardware, unseen from here");
  }
  if (!pinned && host.allowedCpus && *host.allowedCpus > 1) {
    warnings.emplace_back("the measuring thread may move between " +
                          std::to_string(*host.allowedCpus) + " CPUs; pin it with --affinity=CPU");
  }
  return warnings;
}

void WriteHostWarnings(const ReportStream& out, const std::vector<std::string>& warnings) {
  if (warnings.empty()) {
    return;
  }
  std::ostream& stream = out.stream();
  stream << "Host:\n";
  for (const std::string& warning : warnings) {
    out.Paint(console::ConsoleColor::Yellow);
    stream << "  ! ";
    out.Paint(console::ConsoleColor::Default);
    stream << warning << '\n';
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
