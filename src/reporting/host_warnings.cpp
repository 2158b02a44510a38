// The host's state as warnings on the console.
#include "reporting/host_warnings.h"

#include <utility>

#include "reporting/number_text.h"

namespace zorvik {
namespace report {

namespace {

// Pinning advice fits the suite: with threaded entries, one CPU for the
// measuring thread would leave the others where they were, so the advice is a
// list with a CPU for each thread, where the process has that many.
std::optional<std::string> MovingThread(unsigned allowed, std::optional<unsigned> pinned,
                                        int threads, std::size_t teamCpus) {
  const auto wanted = static_cast<std::size_t>(threads);
  // Pinned, the measuring thread stays put, and any threads beside it move by
  // design.
  if (allowed <= 1 || pinned || teamCpus >= wanted) {
    return std::nullopt;
  }
  const std::string moving =
      "the measuring thread may move between " + std::to_string(allowed) + " CPUs";
  if (threads <= 1) {
    return moving + "; pin it with --affinity=CPU";
  }
  if (allowed < wanted) {
    return moving + ", fewer than the " + std::to_string(threads) +
           " threads of its threaded entries: no pinning gives each a CPU of its own";
  }
  return moving + "; give it and each of the up to " + std::to_string(threads) +
         " threads of its entries a CPU of its own with --affinity=LIST (such as 0-" +
         std::to_string(threads - 1) + ")";
}

}  // namespace

std::vector<std::string> HostWarnings(const platform::HostState& host, unsigned cpus,
                                      std::optional<unsigned> pinned, int threads,
                                      std::size_t teamCpus) {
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
  if (host.allowedCpus) {
    if (std::optional<std::string> moving =
            MovingThread(*host.allowedCpus, pinned, threads, teamCpus)) {
      warnings.push_back(std::move(*moving));
    }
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
    // Back to the default colour before the sentence, so only the mark is yellow.
    out.Paint(console::ConsoleColor::Default);
    stream << warning << '\n';
  }
  stream << std::flush;
}

}  // namespace report
}  // namespace zorvik
