// The run driver's stages and the sequence of each entry.
#include "running/runner.h"

#include <exception>
#include <utility>

#include "measuring/calibration.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

model::RunResults RunStages(const RunConfig& config, report::Reporter& reporter) {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  // Each run measures afresh: nothing of an earlier run is reported again.
  for (const auto& info : registry.copyBaselines()) {
    model::ResetResults(*info);
  }
  for (const auto& info : registry.copyTests()) {
    model::ResetResults(*info);
  }

  StageRunner run(config, reporter);
  reporter.RunStarted();
  run.RunBaselineStage();
  run.RunBenchmarkStage();
  model::RunResults& results = run.results();
  results.signal = config.stop != nullptr ? config.stop->load() : 0;
  reporter.RunEnded(results);
  return std::move(results);
}

void StageRunner::RunBaselineStage() {
  reporter.StageStarted("Baselining");
  BenchmarkRegistry::instance().forEachBaseline(
      [this](const std::shared_ptr<BenchmarkInfo>& info) { RunBaselineEntry(info); });
}

void StageRunner::RunBenchmarkStage() {
  reporter.StageStarted("Benchmarking");
  BenchmarkRegistry::instance().forEachTest(
      [this](const std::shared_ptr<BenchmarkInfo>& info) { RunTestEntry(info); });
}

void StageRunner::RunBaselineEntry(const std::shared_ptr<BenchmarkInfo>& info) {
  if (Take(info, model::EntryKind::Baseline)) {
    info->setBaselineUnit(info->getRunTime());
  }
}

void StageRunner::RunTestEntry(const std::shared_ptr<BenchmarkInfo>& info) {
  if (!Take(info, model::EntryKind::Benchmark)) {
    return;
  }
  const std::string group = info->getGroupName();
  if (group.empty()) {
    return;
  }
  // Only a baseline measured in this run gives a unit to compare with: one
  // that failed, or was registered after its stage, has none.
  const std::shared_ptr<BenchmarkInfo> baseline =
      BenchmarkRegistry::instance().findBaselineFor(*info);
  if (!baseline || baseline->getState() != EntryState::Ran) {
    return;
  }
  // Whole samples compare as they are; a sample length that zorvik chose
  // itself says nothing, so then the ratio is per call.
  const double samples =
      static_cast<double>(info->getRunTime()) / static_cast<double>(baseline->getBaselineUnit());
  const double calls =
      static_cast<double>(baseline->getOps()) / static_cast<double>(info->getOps());
  const bool chosen =
      model::PlanOf(*info).ops == kAutoOps || model::PlanOf(*baseline).ops == kAutoOps;
  model::Results& results = model::ResultsOf(*info);
  results.baselineRatio = chosen ? samples * calls : samples;
  reporter.BaselineCompared(*info);
}

// Runs a selected entry and records it in the results; true when it ran to
// the end.
bool StageRunner::Take(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind) {
  if (config.selected && !config.selected(*info)) {
    return false;
  }
  runResults.entries.push_back({info, kind});
  if (StopSignal() != 0) {
    model::ResultsOf(*info).state = EntryState::Skipped;
    return false;
  }
  if (!Measure(info)) {
    return false;
  }
  ++runResults.completed;
  return true;
}

bool StageRunner::Measure(const std::shared_ptr<BenchmarkInfo>& info) {
  const AfterSample afterSample = [this, &info](std::uint64_t samples, std::uint64_t wall) {
    reporter.SampleTaken(*info, samples, wall);
    return StopSignal() == 0;
  };
  // The RUN line shows the calls per sample, so they are chosen before it.
  const auto collect = [&] {
    if (model::PlanOf(*info).ops == kAutoOps) {
      model::ResultsOf(*info).ops = CalibrateOps(*info, config.policy.sampleMicroseconds);
    }
    reporter.EntryStarted(*info);
    return CollectSamples(info, config.policy, afterSample);
  };
  bool complete = false;
  if (!config.catchFailures) {
    complete = collect();
  } else {
    try {
      complete = collect();
    } catch (const std::exception& error) {
      Fail(*info, error.what());
      return false;
    } catch (...) {
      Fail(*info, "an exception that is not a std::exception");
      return false;
    }
  }
  model::Results& results = model::ResultsOf(*info);
  if (!complete) {
    results.state = EntryState::Skipped;
    reporter.EntryInterrupted(*info, StopSignal());
    return false;
  }
  results.state = EntryState::Ran;
  reporter.EntryDone(*info, model::PlanOf(*info).samples == 0);
  return true;
}

void StageRunner::Fail(BenchmarkInfo& info, const std::string& message) {
  model::Results& results = model::ResultsOf(info);
  results.state = EntryState::Failed;
  results.failure = message;
  reporter.EntryFailed(info);
}

int StageRunner::StopSignal() const { return config.stop != nullptr ? config.stop->load() : 0; }

}  // namespace runner
}  // namespace zorvik
