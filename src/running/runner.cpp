// The run driver's stages, and the rounds in which entries take their samples.
#include "running/runner.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "model/baseline_comparison.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "model/uniform_index.h"
#include "running/entry_run.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

int StopSignal(const RunConfig& config) {
  return config.stop != nullptr && config.recorded == nullptr ? config.stop->load() : 0;
}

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
  const std::size_t first = runResults.entries.size();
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
  // Once every comparison has had its say: a baseline in rounds learns of
  // slow rounds after its DONE line.
  for (std::size_t index = 0; index < members.size(); ++index) {
    runResults.entries[first + index].result = members[index].Publish();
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
        const int signal = StopSignal(config);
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

void StageRunner::Compare(EntryRun& benchmark, std::deque<EntryRun>& members) {
  const BenchmarkInfo& record = *benchmark.info();
  if (record.getGroupName().empty()) {
    return;
  }
  const std::shared_ptr<BenchmarkInfo> baseline =
      BenchmarkRegistry::instance().findBaselineFor(record);
  if (!baseline) {
    return;
  }
  // Only a baseline measured in this run gives a unit to compare with: one
  // that failed, or was registered after its stage, has none. A baseline
  // outside the rounds shares none of them.
  const auto member = std::find_if(members.begin(), members.end(),
                                   [&](const EntryRun& entry) { return entry.info() == baseline; });
  const bool inTheRounds = member != members.end();
  const model::EntryResult* const base = inTheRounds                    ? &member->result()
                                         : inRounds.count(&record) == 0 ? RanAlone(*baseline)
                                                                        : nullptr;
  if (base == nullptr || base->state != EntryState::Ran) {
    return;
  }
  model::EntryResult& result = benchmark.result();
  // Samples from the processes were taken in each process's own rounds, which
  // do not line up once joined: they compare as whole runs do.
  if (inTheRounds && config.recorded == nullptr) {
    model::CompareInRounds(member->result(), result, config.seed);
  } else {
    model::CompareOneAfterAnother(*base, result,
                                  model::PlanOf(record).callsPerSample == kAutoOps ||
                                      model::PlanOf(*baseline).callsPerSample == kAutoOps);
    model::CompareOverProcesses(*base, result);
  }
  reporter.BaselineCompared(record, result);
}

const model::EntryResult* StageRunner::RanAlone(const BenchmarkInfo& baseline) const {
  for (const model::RunEntry& entry : runResults.entries) {
    if (entry.record.get() == &baseline && entry.kind == model::EntryKind::Baseline &&
        entry.result) {
      return entry.result.get();
    }
  }
  return nullptr;
}

}  // namespace runner
}  // namespace zorvik
