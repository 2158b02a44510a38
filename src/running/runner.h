// The run driver's stages and the lifecycle of each entry.
#ifndef ZORVIK_SRC_RUNNING_RUNNER_H
#define ZORVIK_SRC_RUNNING_RUNNER_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "measuring/sampling.h"
#include "model/run_results.h"
#include "reporting/reporter.h"
#include "zorvik/benchmark_info.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace runner {

struct RunConfig {
  measuring::SamplingPolicy policy;
  // The entries to run; empty: all of them.
  std::function<bool(const BenchmarkInfo&)> selected;
  // An exception from an entry fails that entry and the run goes on; without
  // it the exception leaves the run.
  bool catchFailures = false;
  // Set to a signal number, it ends the run after the current sample.
  const std::atomic<int>* stop = nullptr;
  // Within each group, the first baseline and the benchmarks take their
  // samples in rounds, one sample of each per round, in an order shuffled by
  // a generator seeded with `seed`.
  bool interleave = false;
  std::uint64_t seed = kDefaultSeed;
  // The calls per sample of the entries declared with kAutoOps; 0: chosen
  // from policy.sampleNanoseconds.
  std::uint64_t autoCallsPerSample = 0;
  // Set, each entry takes its samples from here instead of measuring: what
  // worker processes measured of it, taken out as the entry starts. An entry
  // missing from it is skipped, and a signal, which came while the processes
  // measured, stops nothing but is reported.
  std::map<const BenchmarkInfo*, model::EntryResult>* recorded = nullptr;
};

// The signal that stops the run's sampling, or 0.
[[nodiscard]] int StopSignal(const RunConfig& config);

// Resets every record's results, runs the baseline stage, then the benchmark
// stage, and tells `reporter` everything on the way. The caller holds the
// RunGuard.
model::RunResults RunStages(const RunConfig& config, report::Reporter& reporter);

class EntryRun;

// The stages and entries of one run, as RunStages drives them. Every entry
// takes its samples in rounds: an entry alone is a round of one member.
class StageRunner {
 public:
  StageRunner(const RunConfig& config, report::Reporter& reporter);

  // Each stage prints its banner and runs a copy of its list, taken as the
  // stage starts, in registration order.
  void RunBaselineStage();
  void RunBenchmarkStage();

  [[nodiscard]] model::RunResults& results() { return runResults; }

 private:
  // A selected entry that takes its samples alone, as a round of one member.
  void RunAlone(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind);

  // The entries that a group samples in rounds.
  struct RoundGroup {
    // The baselines the benchmarks compare with: the group's first, or one
    // for each value of a family.
    std::vector<std::shared_ptr<BenchmarkInfo>> baselines;
    std::vector<std::shared_ptr<BenchmarkInfo>> benchmarks;
    bool done = false;
  };

  [[nodiscard]] bool Selected(const BenchmarkInfo& info) const;
  void PlanRounds();
  // Starts the members, takes their rounds, then finishes them in order.
  void RunMembers(std::deque<EntryRun>& members);
  void TakeRounds(std::deque<EntryRun>& members);
  void Compare(EntryRun& benchmark, std::deque<EntryRun>& members);
  // The result of a baseline that ran to its end alone, earlier in the run.
  [[nodiscard]] const model::EntryResult* RanAlone(const BenchmarkInfo& baseline) const;

  const RunConfig& config;
  report::Reporter& reporter;
  model::RunResults runResults;
  std::unordered_map<std::string, RoundGroup> roundGroups;
  std::unordered_set<const BenchmarkInfo*> inRounds;
  std::mt19937_64 engine;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_RUNNER_H
