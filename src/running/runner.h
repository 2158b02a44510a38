// The run driver's stages and entry sequences.
#ifndef ZORVIK_SRC_RUNNING_RUNNER_H
#define ZORVIK_SRC_RUNNING_RUNNER_H

#include <atomic>
#include <cstdint>
#include <functional>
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

namespace zorvik {
namespace runner {

struct RunConfig {
  SamplingPolicy policy;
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
  std::uint64_t seed = 1;
  // The calls per sample of the entries declared with kAutoOps; 0: chosen
  // from policy.sampleMicroseconds.
  std::uint64_t autoCalls = 0;
};

// Resets every record's results, runs the baseline stage, then the benchmark
// stage, and tells `reporter` everything on the way. The caller holds the
// RunGuard.
model::RunResults RunStages(const RunConfig& config, report::Reporter& reporter);

// The stages and entries of one run, as RunStages drives them.
class StageRunner {
 public:
  StageRunner(const RunConfig& config, report::Reporter& reporter);

  // Each stage prints its banner and runs its list in registration order,
  // under that list's lock.
  void RunBaselineStage();
  void RunBenchmarkStage();

  // RUN, samples, DONE; then the baseline unit set to the best time.
  void RunBaselineEntry(const std::shared_ptr<BenchmarkInfo>& info);
  // RUN, samples, DONE; then the comparison with its baseline (findBaselineFor).
  void RunTestEntry(const std::shared_ptr<BenchmarkInfo>& info);

  [[nodiscard]] model::RunResults& results() { return runResults; }

 private:
  // The entries that a group samples in rounds.
  struct RoundGroup {
    // The baselines the benchmarks compare with: the group's first, or one
    // for each value of a family.
    std::vector<std::shared_ptr<BenchmarkInfo>> baselines;
    std::vector<std::shared_ptr<BenchmarkInfo>> benchmarks;
    bool done = false;
  };
  struct Member;

  [[nodiscard]] bool Selected(const BenchmarkInfo& info) const;
  bool Take(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind);
  bool Measure(const std::shared_ptr<BenchmarkInfo>& info);
  // Runs `action`; with catchFailures, an exception fails the entry instead.
  template <class Action>
  bool Guarded(BenchmarkInfo& info, Action action);
  void Fail(BenchmarkInfo& info, const std::string& message);
  void Compare(const std::shared_ptr<BenchmarkInfo>& info);
  void CompareInRounds(BenchmarkInfo& baseline, BenchmarkInfo& info);
  [[nodiscard]] int StopSignal() const;
  // Warms the entry up and sets an automatic entry's calls per sample, before
  // its RUN line.
  void ChooseCalls(BenchmarkInfo& info) const;

  void PlanRounds();
  void RunRounds(RoundGroup& group);
  void RunRoundsOf(std::vector<Member>& members);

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
