// The run driver's stages and the sequence of each entry.
#include "running/runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "measuring/calibration.h"
#include "measuring/warm_up.h"
#include "model/paired_ratio.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "model/statistics.h"
#include "model/uniform_index.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

namespace {

std::vector<double> PerCall(const BenchmarkInfo& entry) {
  const std::vector<std::uint64_t>& samples = entry.getSampleTimes();
  std::vector<double> values(samples.size());
  for (std::size_t sample = 0; sample < samples.size(); ++sample) {
    values[sample] = static_cast<double>(samples[sample]) / static_cast<double>(entry.getOps());
  }
  return values;
}

// The median-based ratio of whole runs, and the noise that the best-based and
// the median-based figure may differ by.
void CompareMedians(const std::vector<double>& baseline, const std::vector<double>& benchmark,
                    model::Results& results) {
  const model::Statistics base = model::Summarize(baseline);
  const model::Statistics bench = model::Summarize(benchmark);
  if (base.median > 0.0 && bench.median > 0.0) {
    results.medianRatio = bench.median / base.median;
    results.ratioSpread =
        base.medianAbsoluteDeviation / base.median + bench.medianAbsoluteDeviation / bench.median;
  }
}

}  // namespace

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
  if (config.interleave) {
    results.roundSeed = config.seed;
  }
  reporter.RunEnded(results);
  return std::move(results);
}

StageRunner::StageRunner(const RunConfig& config, report::Reporter& reporter)
    : config(config), reporter(reporter), engine(config.seed) {
  if (config.interleave) {
    PlanRounds();
  }
}

void StageRunner::RunBaselineStage() {
  // In rounds, the baselines that the benchmarks compare with run in their
  // groups' rounds, so a stage of none says nothing and is left out.
  if (config.interleave) {
    bool any = false;
    for (const auto& info : BenchmarkRegistry::instance().copyBaselines()) {
      any = any || (Selected(*info) && inRounds.count(info.get()) == 0);
    }
    if (!any) {
      return;
    }
  }
  reporter.StageStarted("Baselining");
  BenchmarkRegistry::instance().forEachBaseline([this](const std::shared_ptr<BenchmarkInfo>& info) {
    // A baseline that takes its samples in its group's rounds runs with them.
    if (inRounds.count(info.get()) == 0) {
      RunBaselineEntry(info);
    }
  });
}

void StageRunner::RunBenchmarkStage() {
  reporter.StageStarted(config.interleave
                            ? "Benchmarking in rounds: each group's benchmarks with their "
                              "baselines, one sample each per round (seed " +
                                  std::to_string(config.seed) + ")"
                            : std::string("Benchmarking"));
  BenchmarkRegistry::instance().forEachTest([this](const std::shared_ptr<BenchmarkInfo>& info) {
    if (inRounds.count(info.get()) == 0) {
      RunTestEntry(info);
      return;
    }
    // The group's first benchmark starts the rounds of the whole group.
    RoundGroup& group = roundGroups.at(info->getGroupName());
    if (!group.done) {
      group.done = true;
      RunRounds(group);
    }
  });
}

void StageRunner::RunBaselineEntry(const std::shared_ptr<BenchmarkInfo>& info) {
  if (Take(info, model::EntryKind::Baseline)) {
    info->setBaselineUnit(info->getRunTime());
  }
}

void StageRunner::RunTestEntry(const std::shared_ptr<BenchmarkInfo>& info) {
  if (Take(info, model::EntryKind::Benchmark)) {
    Compare(info);
  }
}

void StageRunner::Compare(const std::shared_ptr<BenchmarkInfo>& info) {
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
  results.perCallRatio = samples * calls;
  results.baselineRatio = chosen ? samples * calls : samples;
  CompareMedians(PerCall(*baseline), PerCall(*info), results);
  reporter.BaselineCompared(*info);
}

bool StageRunner::Selected(const BenchmarkInfo& info) const {
  return !config.selected || config.selected(info);
}

// Runs a selected entry and records it in the results; true when it ran to
// the end.
bool StageRunner::Take(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind) {
  if (!Selected(*info)) {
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
    ChooseCalls(*info);
    if (StopSignal() != 0) {
      return false;  // no sample starts after a signal
    }
    reporter.EntryStarted(*info);
    return CollectSamples(info, config.policy, afterSample);
  };
  bool complete = false;
  if (!Guarded(*info, [&] { complete = collect(); })) {
    return false;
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

template <class Action>
bool StageRunner::Guarded(BenchmarkInfo& info, Action action) {
  if (!config.catchFailures) {
    action();
    return true;
  }
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Fail(info, error.what());
  } catch (...) {
    Fail(info, "an exception that is not a std::exception");
  }
  return false;
}

void StageRunner::Fail(BenchmarkInfo& info, const std::string& message) {
  model::Results& results = model::ResultsOf(info);
  results.state = EntryState::Failed;
  results.failure = message;
  reporter.EntryFailed(info);
}

// Which entries take their samples in rounds: the selected benchmarks of each
// named group, with the baselines they compare with (the group's first, or
// the same value's in a family) when those are selected. Worked out
// before the stages, since no lookup may run inside a visit of its own list.
void StageRunner::PlanRounds() {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  for (const auto& info : registry.copyTests()) {
    const std::string group = info->getGroupName();
    if (group.empty() || !Selected(*info)) {
      continue;
    }
    RoundGroup& round = roundGroups[group];
    const std::shared_ptr<BenchmarkInfo> baseline = registry.findBaselineFor(*info);
    if (baseline && Selected(*baseline) && inRounds.insert(baseline.get()).second) {
      round.baselines.push_back(baseline);
    }
    round.benchmarks.push_back(info);
    inRounds.insert(info.get());
  }
}

// One entry of a group's rounds, while it takes its samples.
struct StageRunner::Member {
  std::shared_ptr<BenchmarkInfo> info;
  model::EntryKind kind;
  std::unique_ptr<Collection> collection;
  bool active = true;
};

void StageRunner::RunRounds(RoundGroup& group) {
  std::vector<Member> members;
  for (const auto& info : group.baselines) {
    members.push_back({info, model::EntryKind::Baseline, nullptr});
  }
  for (const auto& info : group.benchmarks) {
    members.push_back({info, model::EntryKind::Benchmark, nullptr});
  }
  // Every member starts before the first round: calls per sample chosen, RUN
  // line printed.
  for (Member& member : members) {
    runResults.entries.push_back({member.info, member.kind});
    BenchmarkInfo& info = *member.info;
    if (StopSignal() != 0) {
      model::ResultsOf(info).state = EntryState::Skipped;
      member.active = false;
      continue;
    }
    member.active = Guarded(info, [&] {
      ChooseCalls(info);
      reporter.EntryStarted(info);
    });
    member.collection = std::make_unique<Collection>(member.info, config.policy);
  }
  RunRoundsOf(members);

  // DONE and BASELINE lines once the group's rounds are over, the baselines
  // first.
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  for (Member& member : members) {
    BenchmarkInfo& info = *member.info;
    if (member.active || model::ResultsOf(info).state != EntryState::NotRun) {
      continue;  // skipped, or failed
    }
    member.collection->Finish();
    model::ResultsOf(info).state = EntryState::Ran;
    ++runResults.completed;
    reporter.EntryDone(info, model::PlanOf(info).samples == 0);
    if (member.kind == model::EntryKind::Baseline) {
      info.setBaselineUnit(info.getRunTime());
      continue;
    }
    const std::shared_ptr<BenchmarkInfo> baseline = registry.findBaselineFor(info);
    if (baseline && inRounds.count(baseline.get()) != 0 &&
        baseline->getState() == EntryState::Ran) {
      CompareInRounds(*baseline, info);
    }
  }
}

void StageRunner::RunRoundsOf(std::vector<Member>& members) {
  std::vector<std::size_t> order;
  for (;;) {
    order.clear();
    for (std::size_t index = 0; index < members.size(); ++index) {
      if (members[index].active) {
        order.push_back(index);
      }
    }
    if (order.empty()) {
      return;
    }
    model::Shuffle(order, engine);
    for (const std::size_t index : order) {
      Member& member = members[index];
      if (StopSignal() != 0) {
        for (Member& stopped : members) {
          if (stopped.active) {
            stopped.active = false;
            model::ResultsOf(*stopped.info).state = EntryState::Skipped;
            reporter.EntryInterrupted(*stopped.info, StopSignal());
          }
        }
        return;
      }
      // A member that fails leaves the rounds; the others go on.
      member.active =
          Guarded(*member.info, [&] { member.collection->Next(); }) && !member.collection->Done();
    }
  }
}

// In rounds the ratio is per call, from the rounds that both entries took
// part in, with the bootstrap interval of that same figure, and beside it the
// median of the rounds' own ratios with its order-statistic interval. Of the
// two, the one that left the rounds first learns how slow the other ran in
// its rounds.
void StageRunner::CompareInRounds(BenchmarkInfo& baseline, BenchmarkInfo& info) {
  std::vector<double> baseTimes = PerCall(baseline);
  std::vector<double> times = PerCall(info);
  const std::size_t rounds = std::min(baseTimes.size(), times.size());
  const auto noteSlowRounds = [rounds](BenchmarkInfo& early, const std::vector<double>& other) {
    const double slowdown = model::SlowdownOverRounds(other, rounds);
    std::optional<double>& slowRounds = model::ResultsOf(early).slowRounds;
    if (std::isfinite(slowdown) && (!slowRounds || slowdown > *slowRounds)) {
      slowRounds = slowdown;
    }
  };
  if (times.size() < baseTimes.size()) {
    noteSlowRounds(info, baseTimes);
  } else if (baseTimes.size() < times.size()) {
    noteSlowRounds(baseline, times);
  }
  baseTimes.resize(rounds);
  times.resize(rounds);
  const model::RatioInterval interval = model::BestRatioInterval(baseTimes, times, config.seed);
  model::Results& results = model::ResultsOf(info);
  results.perCallRatio = interval.ratio;
  results.baselineRatio = interval.ratio;
  results.perCallRatioInterval = std::make_pair(interval.low, interval.high);
  CompareMedians(baseTimes, times, results);
  const model::PairedRatio paired = model::MedianPairedRatio(baseTimes, times);
  if (paired.rounds != 0) {
    results.medianRatio = paired.ratio;
    results.medianRatioInterval = std::make_pair(paired.low, paired.high);
    results.medianRatioConfidence = paired.confidence;
  }
  reporter.BaselineCompared(info);
}

void StageRunner::ChooseCalls(BenchmarkInfo& info) const {
  // The warm-up comes first, so that kAutoOps calibrates on a settled body.
  WarmUp(info, config.policy.warmupMicroseconds);
  if (model::PlanOf(info).ops == kAutoOps) {
    model::ResultsOf(info).ops =
        config.autoCalls != 0 ? config.autoCalls
                              : CalibrateOps(info, config.policy.sampleMicroseconds, config.stop);
  }
}

int StageRunner::StopSignal() const { return config.stop != nullptr ? config.stop->load() : 0; }

}  // namespace runner
}  // namespace zorvik
