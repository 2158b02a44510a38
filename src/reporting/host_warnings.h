// The console's warnings about a host whose state makes figures noisy.
#ifndef ZORVIK_SRC_REPORTING_HOST_WARNINGS_H
#define ZORVIK_SRC_REPORTING_HOST_WARNINGS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_state.h"
#include "reporting/report.h"

namespace zorvik {
namespace report {

// One sentence per cause; nothing for what the host does not tell.
// `threads`: the most threads of an entry in the suite; `teamCpus`: how many
// of them --affinity gave a CPU of their own.
[[nodiscard]] std::vector<std::string> HostWarnings(const platform::HostState& host, unsigned cpus,
                                                    std::optional<unsigned> pinned, int threads = 1,
                                                    std::size_t teamCpus = 0);

// "Host:" and the warnings, or nothing.
void WriteHostWarnings(const ReportStream& out, const std::vector<std::string>& warnings);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_HOST_WARNINGS_H
