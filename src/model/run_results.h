// The results of one run, handed from the run driver to the outputs.
#ifndef ZORVIK_SRC_MODEL_RUN_RESULTS_H
#define ZORVIK_SRC_MODEL_RUN_RESULTS_H

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "model/entry_result.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace model {

enum class EntryKind { Baseline, Benchmark };

struct RunEntry {
  std::shared_ptr<BenchmarkInfo> record;
  EntryKind kind;
  // What this run measured of the entry; the outputs read it, not the record,
  // which a later run may change.
  std::shared_ptr<const EntryResult> result;
};

// The clock's step when nothing better is known: the whole microseconds that
// the report prints.
constexpr double kDefaultClockStepNanoseconds = 1000.0;

struct RunResults {
  // Every entry the run took up, in run order: the baselines, then the
  // benchmarks, each list in registration order.
  std::vector<RunEntry> entries;
  // The entries that ran to the end.
  std::uint64_t completed = 0;
  // The signal that interrupted the run, or 0.
  int signal = 0;
  // What one call of an empty body costs through zorvik, in ns; NaN when the
  // run did not measure it.
  double callOverheadNs = std::numeric_limits<double>::quiet_NaN();
  // The smallest step of the clock that the run measured with, in ns.
  double clockStepNs = kDefaultClockStepNanoseconds;
  // The seed of the rounds' order when the run sampled groups in rounds.
  std::optional<std::uint64_t> roundSeed;
  // The figures leave out the samples that the host interrupted (see
  // interrupted_samples.h), unless it interrupted them all.
  bool dropInterrupted = false;
};

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RUN_RESULTS_H
