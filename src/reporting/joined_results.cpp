// One results file out of several processes' files.
#include "reporting/joined_results.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace zorvik {
namespace report {

// Gathers the iteration runs of all documents in memory and writes only after the last one has
// passed its checks, so a failure leaves `out` untouched. Repetitions are set in a later pass,
// since a name's count is known only once every document is read. `names` must be as long as
// `documents`.
bool WriteJoinedResults(const std::vector<std::string>& documents,
                        const std::vector<std::string>& names, std::ostream& out,
                        std::string& error) {
  using nlohmann::json;
  json joined = {{"context", json::object()}, {"benchmarks", json::array()}};
  std::size_t offset = 0;
  for (std::size_t d = 0; d < documents.size(); ++d) {
    // With exceptions off, malformed text parses to a discarded value, which the object check
    // below rejects.
    const json document = json::parse(documents[d], nullptr, false);
    if (!document.is_object() || !document.contains("benchmarks") ||
        !document["benchmarks"].is_array()) {
      error = names[d] + ": is not a results file";
      return false;
    }
    if (d == 0 && document.contains("context") && document["context"].is_object()) {
      joined["context"] = document["context"];
    }
    // Starting at 1 makes a document without iteration runs still count as one process.
    std::size_t processes = 1;
    for (const json& run : document["benchmarks"]) {
      if (!run.is_object() || run.value("run_type", "") != "iteration") {
        continue;
      }
      json copy = run;
      const json index = run.value("process_index", json(0));
      const std::size_t own = index.is_number_unsigned() ? index.get<std::size_t>() : 0;
      processes = std::max(processes, own + 1);
      // After a document with indices 0 and 1 the offset is 2, so index 0 of the next becomes 2.
      copy["process_index"] = offset + own;
      joined["benchmarks"].push_back(std::move(copy));
    }
    offset += processes;
  }
  std::map<std::string, std::size_t> samples;
  for (const json& run : joined["benchmarks"]) {
    ++samples[run.value("run_name", run.value("name", ""))];
  }
  for (json& run : joined["benchmarks"]) {
    run["repetitions"] = samples[run.value("run_name", run.value("name", ""))];
  }
  joined["context"]["processes"] = offset;
  out << joined.dump(2) << '\n';
  return true;
}

}  // namespace report
}  // namespace zorvik
