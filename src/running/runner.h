// The run driver's stages and entry sequences.
#ifndef ZORVIK_SRC_RUNNING_RUNNER_H
#define ZORVIK_SRC_RUNNING_RUNNER_H

#include <atomic>
#include <functional>
#include <memory>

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
};

// Resets every record's results, runs the baseline stage, then the benchmark
// stage, and tells `reporter` everything on the way. The caller holds the
// RunGuard.
model::RunResults RunStages(const RunConfig& config, report::Reporter& reporter);

// The stages and entries of one run, as RunStages drives them.
class StageRunner {
 public:
  StageRunner(const RunConfig& config, report::Reporter& reporter)
      : config(config), reporter(reporter) {}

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
  bool Take(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind);
  bool Measure(const std::shared_ptr<BenchmarkInfo>& info);
  void Fail(BenchmarkInfo& info, const std::string& message);
  [[nodiscard]] int StopSignal() const;

  const RunConfig& config;
  report::Reporter& reporter;
  model::RunResults runResults;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_RUNNER_H
