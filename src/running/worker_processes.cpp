// Worker processes: started one after another from the program's own
// executable, each handing its results back through a private temporary file.
#include "running/worker_processes.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "model/interrupted_samples.h"
#include "model/record_access.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "reporting/printable_text.h"
#include "running/child_run.h"
#include "running/exit_guard.h"
#include "running/interrupt.h"
#include "running/runner.h"
#include "running/worker_results.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace runner {

namespace {

// Appends one process's samples to `combined`, which starts as the entry's
// fresh result. Calls per sample that zorvik chose may differ between
// processes: the samples are scaled to the first process's calls, so that
// every sample's time per call stays what it measured. The first failure is
// kept, named after its process, for an entry that no process measured.
void AddProcess(model::EntryResult& combined, const model::EntryResult& measured,
                std::size_t process) {
  if (measured.state == EntryState::Failed && combined.failure.empty()) {
    combined.failure = "process " + std::to_string(process + 1) + ": " + measured.failure;
    combined.skipped = measured.skipped;
  }
  if (measured.state != EntryState::Ran || measured.sampleNanoseconds.empty() ||
      measured.callsPerSample == 0) {
    return;
  }
  const std::size_t before = combined.sampleNanoseconds.size();
  if (before == 0) {
    combined.callsPerSample = measured.callsPerSample;
  }
  const long double scale = static_cast<long double>(combined.callsPerSample) /
                            static_cast<long double>(measured.callsPerSample);
  const auto scaled = [scale](std::uint64_t sample) {
    return static_cast<std::uint64_t>(std::llround(static_cast<long double>(sample) * scale));
  };
  // CPU times stay only while every process has them beside its samples.
  const bool cpu = measured.sampleCpuNanoseconds.size() == measured.sampleNanoseconds.size() &&
                   combined.sampleCpuNanoseconds.size() == before;
  if (!cpu) {
    combined.sampleCpuNanoseconds.clear();
  }
  // So do switch counts, which are not scaled: a sample was interrupted or
  // not, whatever its calls.
  const bool switches = model::SwitchesCounted(measured) &&
                        combined.sampleInvoluntarySwitches.size() == before &&
                        combined.sampleVoluntarySwitches.size() == before &&
                        combined.sampleMigrations.size() == before;
  for (std::vector<std::uint64_t> model::EntryResult::*counts :
       {&model::EntryResult::sampleInvoluntarySwitches,
        &model::EntryResult::sampleVoluntarySwitches, &model::EntryResult::sampleMigrations}) {
    std::vector<std::uint64_t>& list = combined.*counts;
    if (switches) {
      list.insert(list.end(), (measured.*counts).begin(), (measured.*counts).end());
    } else {
      list.clear();
    }
  }
  for (std::size_t index = 0; index < measured.sampleNanoseconds.size(); ++index) {
    combined.sampleNanoseconds.push_back(scaled(measured.sampleNanoseconds[index]));
    if (cpu) {
      combined.sampleCpuNanoseconds.push_back(scaled(measured.sampleCpuNanoseconds[index]));
    }
    combined.sampleProcesses.push_back(process);
  }
  combined.timeReported = combined.timeReported || measured.timeReported;
  combined.cpuHoldsPauses = combined.cpuHoldsPauses || measured.cpuHoldsPauses;
  combined.wallNanoseconds += measured.wallNanoseconds;
  // Counts come from one process, which --measure runs alone: unscaled.
  combined.sampleInstructions.insert(combined.sampleInstructions.end(),
                                     measured.sampleInstructions.begin(),
                                     measured.sampleInstructions.end());
  for (const auto list :
       {&model::EntryResult::sampleL1Hits, &model::EntryResult::sampleLlHits,
        &model::EntryResult::sampleRamHits, &model::EntryResult::sampleThreadInstructions}) {
    (combined.*list)
        .insert((combined.*list).end(), (measured.*list).begin(), (measured.*list).end());
  }
  if (!combined.firstSampleInstructions) {
    combined.firstSampleInstructions = measured.firstSampleInstructions;
  }
  if (!combined.loopInstructionsPerCall) {
    combined.loopInstructionsPerCall = measured.loopInstructionsPerCall;
  }
  // Unscaled: a time per call.
  if (!combined.loneCallNanoseconds) {
    combined.loneCallNanoseconds = measured.loneCallNanoseconds;
  }
  // Throughput and label are the entry's own, the same in every process: the
  // first process that gives one gives it. Counters hold one value per
  // sample, so they follow the samples, NaN where a process had none.
  model::UserFigures& user = combined.user;
  if (!user.bytesPerCall) {
    user.bytesPerCall = measured.user.bytesPerCall;
  }
  if (!user.itemsPerCall) {
    user.itemsPerCall = measured.user.itemsPerCall;
  }
  if (user.label.empty()) {
    user.label = measured.user.label;
  }
  const std::size_t after = combined.sampleNanoseconds.size();
  constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();
  for (const auto& counter : measured.user.counters) {
    if (user.counters.count(counter.first) == 0) {
      user.counters.emplace(counter.first, model::CounterSeries{counter.second.kind, {}});
    }
  }
  for (auto& counter : user.counters) {
    std::vector<double>& values = counter.second.values;
    values.resize(before, kNotGiven);
    const auto found = measured.user.counters.find(counter.first);
    if (found != measured.user.counters.end()) {
      values.insert(values.end(), found->second.values.begin(), found->second.values.end());
    }
    values.resize(after, kNotGiven);
  }
}

}  // namespace

std::map<const BenchmarkInfo*, model::EntryResult> CombinedResults(
    const model::Selection& selection, const std::vector<WorkerResults>& processes,
    bool workerFailed, int signal) {
  std::map<std::string, const BenchmarkInfo*> byName;
  std::map<const BenchmarkInfo*, model::EntryResult> combined;
  for (const auto* list : {&selection.baselines, &selection.benchmarks}) {
    for (const std::shared_ptr<BenchmarkInfo>& info : *list) {
      byName.emplace(info->getShort(), info.get());
      combined.emplace(info.get(), model::FreshResult(*info));
    }
  }
  for (std::size_t process = 0; process < processes.size(); ++process) {
    for (const WorkerEntry& measured : processes[process].entries) {
      const auto found = byName.find(measured.name);
      if (found != byName.end()) {
        AddProcess(combined.at(found->second), measured.result, process);
      }
    }
  }
  // An entry that no process measured failed, unless a signal came first.
  for (auto entry = combined.begin(); entry != combined.end();) {
    model::EntryResult& result = entry->second;
    if (!result.sampleNanoseconds.empty()) {
      result.state = EntryState::Ran;
      result.samples = result.sampleNanoseconds.size();
      result.failure.clear();
      result.skipped = false;
    } else if (!result.failure.empty() || (workerFailed && signal == 0)) {
      result.state = EntryState::Failed;
      if (result.failure.empty()) {
        result.failure = "no worker process gave results for it";
      }
    } else {
      entry = combined.erase(entry);
      continue;
    }
    ++entry;
  }
  return combined;
}

namespace {

// One worker; false, with the reason on standard error unless a signal ended
// it, when it gave no results.
bool RunWorkerProcess(const std::vector<std::string>& arguments, const std::string& where,
                      const WorkerLaunch& launch, WorkerResults& results) {
  ChildRun run;
  run.arguments = launch.prefix;
  run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
  run.environment = launch.environment;
  run.resultsVariable = kWorkerResultsVariable;
  run.timeoutSeconds = kDefaultProcessTimeoutSeconds;
  run.where = where;
  run.lost = "its entries have no results from it";
  std::string text;
  std::string ended;
  if (!RunForResults(run, text, ended)) {
    return false;
  }
  std::string error;
  if (!ReadWorkerResults(text, results, error)) {
    if (error.empty()) {
      std::cerr << where << " " << ended << " before it wrote its results; " << run.lost
                << std::endl;
    } else {
      std::cerr << where << " " << ended << " with results no worker measures ("
                << report::Printable(error) << "); " << run.lost << std::endl;
    }
    return false;
  }
  return true;
}

}  // namespace

model::RunResults RunInProcesses(const std::vector<std::string>& workerOptions,
                                 std::uint64_t processes, const model::Selection& selection,
                                 const SessionProfile& profile, bool& workerFailed,
                                 const WorkerLaunch& launch) {
  std::string error;
  const std::string program = platform::OwnExecutable(error);
  if (program.empty()) {
    throw std::runtime_error("--processes: cannot find this program's executable: " + error);
  }
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), workerOptions.begin(), workerOptions.end());

  // Each process keeps its index, the failed ones included, so that the
  // failures name the process.
  std::vector<WorkerResults> measured(processes);
  std::optional<WorkerResults> first;  // the machine's figures are the first process's
  for (std::size_t process = 0; process < processes && InterruptHandlers::signal().load() == 0;
       ++process) {
    const std::string where =
        "zorvik: process " + std::to_string(process + 1) + " of " + std::to_string(processes);
    WorkerResults& worker = measured[process];
    if (!RunWorkerProcess(arguments, where, launch, worker)) {
      workerFailed = workerFailed || InterruptHandlers::signal().load() == 0;
      worker = {};
      continue;
    }
    if (!first) {
      first = WorkerResults{{}, worker.callOverheadNs, worker.clockStepNs};
    }
    for (const WorkerEntry& entry : worker.entries) {
      if (entry.result.state == EntryState::Failed && !entry.result.skipped) {
        std::cerr << where << ": " << report::Printable(entry.name)
                  << " failed: " << report::Printable(entry.result.failure) << std::endl;
        workerFailed = true;
      }
    }
  }
  std::map<const BenchmarkInfo*, model::EntryResult> recorded =
      CombinedResults(selection, measured, workerFailed, InterruptHandlers::signal().load());
  // The same stages and report as a run in one process, the samples taken
  // from the processes.
  SessionProfile combined = profile;
  combined.config.recorded = &recorded;
  combined.progress = false;
  combined.measureMachine = false;
  model::RunResults results = RunSession(combined);
  if (first) {
    results.callOverheadNs = first->callOverheadNs;
    results.clockStepNs = first->clockStepNs;
  }
  return results;
}

int RunWorker(SessionProfile profile, const std::string& path) {
  // Its standard output goes nowhere anyway; the parent prints the report.
  std::ostream nowhere(nullptr);
  profile.report = &nowhere;
  profile.progress = false;
  // An exit from an entry names it on standard error, which the parent shares.
  const ExitGuard exitGuard({});
  const model::RunResults results = RunSession(profile);
  std::string error;
  if (!platform::WriteToFile(path, WorkerResultsText(results), false, error)) {
    std::cerr << "zorvik: worker: cannot write its results to " << path << ": " << error
              << std::endl;
    return 1;
  }
  for (const model::RunEntry& entry : results.entries) {
    if (entry.result->state == EntryState::Failed && !entry.result->skipped) {
      return 1;
    }
  }
  return 0;
}

}  // namespace runner
}  // namespace zorvik
