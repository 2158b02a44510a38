// The per-call times (or counted instructions) of one run's entries, as a
// comparison of two runs needs them.
#ifndef ZORVIK_SRC_MODEL_MEASURED_RUN_H
#define ZORVIK_SRC_MODEL_MEASURED_RUN_H

#include <cstddef>
#include <string>
#include <vector>

namespace zorvik {
namespace model {

struct MeasuredEntry {
  // "Group.Name" for zorvik's entries; Google Benchmark's run name for its own.
  std::string name;
  // Nanoseconds per call, one value per sample; empty for an entry that has no
  // time, such as a failed one or one without calls.
  std::vector<double> nanoseconds;
  // The index of the process each sample came from, beside `nanoseconds`;
  // empty when every sample came from one process.
  std::vector<std::size_t> processes = {};
  // Instructions per call, one value per sample, in a run counted under
  // callgrind; empty otherwise.
  std::vector<double> instructions = {};
  // Whether a run of the entry reported an error.
  bool failed = false;
  // Whether the one time is the median aggregate of a file that holds only
  // aggregates, so that no sample is there to test.
  bool medianOnly = false;
};

// The entries in the run's order, each name once.
using MeasuredRun = std::vector<MeasuredEntry>;

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_MEASURED_RUN_H
