// One entry's way through a run: start, samples, finish.
#ifndef ZORVIK_SRC_RUNNING_ENTRY_RUN_H
#define ZORVIK_SRC_RUNNING_ENTRY_RUN_H

#include <memory>
#include <optional>
#include <string>

#include "measuring/sampling.h"
#include "model/entry_result.h"
#include "model/run_results.h"
#include "reporting/reporter.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

struct RunConfig;

// Owns the entry's result while it runs, and the only place where its state
// changes; the reporter's events carry it. Its samples come from a live
// collection, or with RunConfig::recorded from what the worker processes
// measured. The record sees the result once, whole, at the entry's end.
class EntryRun {
 public:
  EntryRun(std::shared_ptr<BenchmarkInfo> info, model::EntryKind kind, const RunConfig& config,
           report::Reporter& reporter);
  ~EntryRun() = default;
  // Its collection refers to its result: it stays where it was made.
  EntryRun(const EntryRun&) = delete;
  EntryRun& operator=(const EntryRun&) = delete;

  // Skipped without a line when the run is stopping, or the processes
  // measured nothing of it; otherwise the calls per sample chosen and the RUN
  // line printed.
  void Start();
  // Whether it still takes samples.
  [[nodiscard]] bool Active() const { return active; }
  // One sample, or all the recorded ones; the entry leaves the rounds once
  // its plan is met or it failed.
  void Step();
  // The run stopped before the entry finished.
  void Interrupt(int signal);
  // DONE, and a baseline's unit, for an entry that took all its samples; true
  // for such an entry.
  bool Finish();
  // Hands the result, as it stands at the entry's end, to the record and
  // returns it; the entry is over then.
  std::shared_ptr<const model::EntryResult> Publish();

  [[nodiscard]] const std::shared_ptr<BenchmarkInfo>& info() const { return record; }
  [[nodiscard]] model::EntryKind kind() const { return entryKind; }
  [[nodiscard]] model::EntryResult& result() { return working; }

 private:
  // Runs `action`; with catchFailures, an exception fails the entry instead.
  template <class Action>
  bool Guarded(Action action);
  void Fail(const std::string& message);

  std::shared_ptr<BenchmarkInfo> record;
  model::EntryKind entryKind;
  const RunConfig& config;
  report::Reporter& reporter;
  model::EntryResult working;
  std::unique_ptr<measuring::Collection> collection;
  // What the processes measured, until Step takes it.
  std::optional<model::EntryResult> recorded;
  bool active = false;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_ENTRY_RUN_H
