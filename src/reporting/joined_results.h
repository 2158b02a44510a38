// The JSON results of several processes written as one file.
#ifndef ZORVIK_SRC_REPORTING_JOINED_RESULTS_H
#define ZORVIK_SRC_REPORTING_JOINED_RESULTS_H

#include <ostream>
#include <string>
#include <vector>

namespace zorvik {
namespace report {

// The documents, each the results of one or more processes, as one: the first
// one's "context" with "processes" set to their count, and every iteration run
// with its "process_index" numbered after the documents before, and its
// "repetitions" the entry's samples over all processes. Aggregates are left
// out: each was one process's own. False, with `error` naming the document,
// for one that is not a results file.
[[nodiscard]] bool WriteJoinedResults(const std::vector<std::string>& documents,
                                      const std::vector<std::string>& names, std::ostream& out,
                                      std::string& error);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_JOINED_RESULTS_H
