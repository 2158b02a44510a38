// The facts about the program and its host that the JSON and the HTML page head
// their results with.
#ifndef ZORVIK_SRC_REPORTING_RUN_CONTEXT_H
#define ZORVIK_SRC_REPORTING_RUN_CONTEXT_H

#include <cstddef>
#include <optional>
#include <string>

#include "platform/host_state.h"

namespace zorvik {
namespace report {

struct RunContext {
  // ISO 8601, the offset written as +02:00; empty when the system cannot tell.
  std::string date;
  std::string hostName;
  std::string executable;
  unsigned cpus = 0;
  // The compiler that built the library, as it names itself: "GCC 12.2.0".
  std::string compiler;
  // "release" or "debug": whether the library was built with NDEBUG.
  std::string buildType;
  platform::HostState host;
  // The CPU that --affinity pinned the measuring thread to.
  std::optional<unsigned> pinnedCpu;
  // The most threads of a registered entry (1 when none is threaded), and how
  // many of them --affinity gave a CPU of their own.
  int mostThreads = 1;
  std::size_t teamCpus = 0;
};

// The facts now.
[[nodiscard]] RunContext CurrentContext();

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_RUN_CONTEXT_H
