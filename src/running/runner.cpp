// The run driver's stages, and the rounds in which entries take their samples.
#include "running/runner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "model/paired_ratio.h"
#include "model/ratio_interval.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "model/statistics.h"
#include "model/uniform_index.h"
#include "running/entry_run.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

namespace {

// The median-based ratio of whole runs, and the noise that the best-based and
// the median-based figure may differ by.
void CompareMedians(const std::vector<double>& baseline, const std::vector<double>& benchmark,
                    model::EntryResult& results) {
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
  // Taken once every comparison has had its say: a baseline in rounds learns
  // of slow rounds after its DONE line.
  for (model::RunEntry& entry : results.entries) {
    entry.result = model::ResultOf(*entry.record);
  }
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
      RunAlone(info, model::EntryKind::Baseline);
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
      RunAlone(info, model::EntryKind::Benchmark);
      return;
    }
    // The group's first benchmark starts the rounds of the whole group.
    RoundGroup& group = roundGroups.at(info->getGroupName());
    if (group.done) {
      return;
    }
    group.done = true;
    std::deque<EntryRun> members;
    for (const auto& baseline : group.baselines) {
      members.emplace_back(baseline, model::EntryKind::Baseline, config, reporter);
    }
    for (const auto& benchmark : group.benchmarks) {
      members.emplace_back(benchmark, model::EntryKind::Benchmark, config, reporter);
    }
    RunMembers(members);
  });
}

void StageRunner::RunAlone(const std::shared_ptr<BenchmarkInfo>& info, model::EntryKind kind) {
  if (Selected(*info)) {
    std::deque<EntryRun> members;
    members.emplace_back(info, kind, config, reporter);
    RunMembers(members);
  }
}

bool StageRunner::Selected(const BenchmarkInfo& info) const {
  return !config.selected || config.selected(info);
}

// Which entries take their samples in rounds: the selected benchmarks of each
// named group, with the baselines they compare with (the group's first, or
// the same value's in a family) when those are selected.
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

void StageRunner::RunMembers(std::deque<EntryRun>& members) {
  // Every member starts before the first round: calls per sample chosen, RUN
  // line printed.
  for (EntryRun& member : members) {
    runResults.entries.push_back({member.info(), member.kind(), nullptr});
    member.Start();
  }
  TakeRounds(members);
  // DONE and BASELINE lines once the rounds are over, the baselines first.
  for (EntryRun& member : members) {
    if (!member.Finish()) {
      continue;
    }
    ++runResults.completed;
    if (member.kind() == model::EntryKind::Benchmark) {
      Compare(member, members);
    }
  }
}

void StageRunner::TakeRounds(std::deque<EntryRun>& members) {
  std::vector<std::size_t> order;
  for (;;) {
    order.clear();
    for (std::size_t index = 0; index < members.size(); ++index) {
      if (members[index].Active()) {
        order.push_back(index);
      }
    }
    if (order.empty()) {
      return;
    }
    model::Shuffle(order, engine);
    for (const std::size_t index : order) {
      // No sample starts after a signal; the member whose sample the signal
      // came in does not finish either.
      const auto interrupted = [&](bool sampled) {
        const int signal = config.stop != nullptr ? config.stop->load() : 0;
        if (signal == 0) {
          return false;
        }
        for (std::size_t other = 0; other < members.size(); ++other) {
          if (members[other].Active() ||
              (sampled && other == index && members[other].result().state == EntryState::NotRun)) {
            members[other].Interrupt(signal);
          }
        }
        return true;
      };
      if (interrupted(false)) {
        return;
      }
      members[index].Step();
      if (interrupted(true)) {
        return;
      }
    }
  }
}

namespace {

// In rounds the ratio is per call, from the rounds that both entries took
// part in, with the bootstrap interval of that same figure, and beside it the
// median of the rounds' own ratios with its order-statistic interval. Of the
// two, the one that left the rounds first learns how slow the other ran in
// its rounds.
void CompareInRounds(model::EntryResult& baseline, model::EntryResult& benchmark,
                     std::uint64_t seed) {
  std::vector<double> baseTimes = model::PerCallNanoseconds(baseline);
  std::vector<double> times = model::PerCallNanoseconds(benchmark);
  const std::size_t rounds = std::min(baseTimes.size(), times.size());
  const auto noteSlowRounds = [rounds](model::EntryResult& early,
                                       const std::vector<double>& other) {
    const double slowdown = model::SlowdownOverRounds(other, rounds);
    if (std::isfinite(slowdown) && (!early.slowRounds || slowdown > *early.slowRounds)) {
      early.slowRounds = slowdown;
    }
  };
  if (times.size() < baseTimes.size()) {
    noteSlowRounds(benchmark, baseTimes);
  } else if (baseTimes.size() < times.size()) {
    noteSlowRounds(baseline, times);
  }
  baseTimes.resize(rounds);
  times.resize(rounds);
  const model::RatioInterval interval = model::BestRatioInterval(baseTimes, times, seed);
  benchmark.perCallRatio = interval.ratio;
  benchmark.baselineRatio = interval.ratio;
  benchmark.perCallRatioInterval = std::make_pair(interval.low, interval.high);
  CompareMedians(baseTimes, times, benchmark);
  const model::PairedRatio paired = model::MedianPairedRatio(baseTimes, times);
  if (paired.rounds != 0) {
    benchmark.medianRatio = paired.ratio;
    benchmark.medianRatioInterval = std::make_pair(paired.low, paired.high);
    benchmark.medianRatioConfidence = paired.confidence;
  }
}

}  // namespace

// Whole samples compare as they are; a sample length that zorvik chose itself
// says nothing, so then the ratio is per call.
void CompareOneAfterAnother(const BenchmarkInfo& baselineRecord, const model::EntryResult& baseline,
                            const BenchmarkInfo& record, model::EntryResult& benchmark) {
  const double samples = static_cast<double>(model::BestMicroseconds(benchmark)) /
                         static_cast<double>(baseline.baselineUnit);
  const double calls =
      static_cast<double>(baseline.callsPerSample) / static_cast<double>(benchmark.callsPerSample);
  const bool chosen =
      model::PlanOf(record).ops == kAutoOps || model::PlanOf(baselineRecord).ops == kAutoOps;
  benchmark.perCallRatio = samples * calls;
  benchmark.baselineRatio = chosen ? samples * calls : samples;
  CompareMedians(model::PerCallNanoseconds(baseline), model::PerCallNanoseconds(benchmark),
                 benchmark);
}

void StageRunner::Compare(EntryRun& benchmark, std::deque<EntryRun>& members) {
  const BenchmarkInfo& record = *benchmark.info();
  if (record.getGroupName().empty()) {
    return;
  }
  // Only a baseline measured in this run gives a unit to compare with: one
  // that failed, or was registered after its stage, has none.
  const std::shared_ptr<BenchmarkInfo> baseline =
      BenchmarkRegistry::instance().findBaselineFor(record);
  if (!baseline || baseline->getState() != EntryState::Ran) {
    return;
  }
  if (inRounds.count(&record) == 0) {
    CompareOneAfterAnother(*baseline, *model::ResultOf(*baseline), record, benchmark.result());
  } else {
    const auto member = std::find_if(members.begin(), members.end(), [&](const EntryRun& entry) {
      return entry.info() == baseline;
    });
    if (member == members.end()) {
      return;  // a baseline outside the rounds shares none of them
    }
    CompareInRounds(member->result(), benchmark.result(), config.seed);
    member->Publish();
  }
  benchmark.Publish();
  reporter.BaselineCompared(record);
}

}  // namespace runner
}  // namespace zorvik
