// Worker processes: started one after another from the program's own
// executable, each handing its results back through a private temporary file.
#include "running/worker_processes.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "model/process_statistics.h"
#include "model/record_access.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "reporting/console_reporter.h"
#include "reporting/printable_text.h"
#include "running/interrupt.h"
#include "running/runner.h"
#include "running/worker_results.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace runner {

namespace {

std::string TextOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// One entry's samples over the processes, and what failed it where.
struct CombinedEntry {
  std::shared_ptr<BenchmarkInfo> record;
  model::EntryKind kind;
  model::EntryResult result;
  std::string failure;
};

// Appends one process's samples. Calls per sample that zorvik chose may differ
// between processes: the samples are scaled to the first process's calls, so
// that every sample's time per call stays what it measured.
void AddProcess(CombinedEntry& entry, const model::EntryResult& measured, std::size_t process) {
  model::EntryResult& result = entry.result;
  if (measured.state == EntryState::Failed && entry.failure.empty()) {
    entry.failure = "process " + std::to_string(process + 1) + ": " + measured.failure;
  }
  if (measured.state != EntryState::Ran || measured.sampleNanoseconds.empty() ||
      measured.callsPerSample == 0) {
    return;
  }
  if (result.sampleNanoseconds.empty()) {
    result.callsPerSample = measured.callsPerSample;
  }
  const long double scale = static_cast<long double>(result.callsPerSample) /
                            static_cast<long double>(measured.callsPerSample);
  const auto scaled = [scale](std::uint64_t sample) {
    return static_cast<std::uint64_t>(std::llround(static_cast<long double>(sample) * scale));
  };
  // CPU times stay only while every process has them beside its samples.
  const bool cpu = measured.sampleCpuNanoseconds.size() == measured.sampleNanoseconds.size() &&
                   result.sampleCpuNanoseconds.size() == result.sampleNanoseconds.size();
  if (!cpu) {
    result.sampleCpuNanoseconds.clear();
  }
  for (std::size_t index = 0; index < measured.sampleNanoseconds.size(); ++index) {
    result.sampleNanoseconds.push_back(scaled(measured.sampleNanoseconds[index]));
    if (cpu) {
      result.sampleCpuNanoseconds.push_back(scaled(measured.sampleCpuNanoseconds[index]));
    }
    result.sampleProcesses.push_back(process);
  }
  result.timeReported = result.timeReported || measured.timeReported;
  result.wallNanoseconds += measured.wallNanoseconds;
}

// The ratio to the baseline within each process, combined over processes, in
// place of the median-based ratio of all samples together: a process's own
// offset, shared by both entries, cancels.
void CompareOverProcesses(const model::EntryResult& baseline, model::EntryResult& benchmark) {
  std::vector<double> ratios =
      model::PerProcessRatios(model::MeasuredOf(benchmark), model::MeasuredOf(baseline));
  if (ratios.size() < 2) {
    return;
  }
  const model::OrderStatisticInterval interval = model::MedianInterval(ratios, 0.95);
  benchmark.medianRatio = model::Summarize(ratios).median;
  benchmark.medianRatioInterval = std::make_pair(interval.lower, interval.upper);
  benchmark.medianRatioConfidence = interval.coverage;
}

// The report of the combined results, as a run in one process prints it:
// the baselines' stage, then the benchmarks', each entry's lines once.
model::RunResults ReportCombined(std::vector<CombinedEntry>& entries, report::Reporter& reporter,
                                 int signal) {
  model::RunResults results;
  results.signal = signal;
  reporter.RunStarted();
  bool baselines = false;
  bool benchmarks = false;
  std::map<const BenchmarkInfo*, const model::EntryResult*> ranBaselines;
  for (CombinedEntry& entry : entries) {
    const BenchmarkInfo& record = *entry.record;
    model::EntryResult& result = entry.result;
    bool& staged = entry.kind == model::EntryKind::Baseline ? baselines : benchmarks;
    if (!staged) {
      staged = true;
      reporter.StageStarted(entry.kind == model::EntryKind::Baseline ? "Baselining"
                                                                     : "Benchmarking");
    }
    reporter.EntryStarted(record);
    if (result.state != EntryState::Ran) {
      model::Publish(record, result);
      reporter.EntryFailed(record);
    } else {
      if (entry.kind == model::EntryKind::Baseline) {
        result.baselineUnit = model::BestMicroseconds(result);
      }
      model::Publish(record, result);
      reporter.EntryDone(record, model::PlanOf(record).samples == 0);
      ++results.completed;
      const std::shared_ptr<BenchmarkInfo> baseline =
          BenchmarkRegistry::instance().findBaselineFor(record);
      const auto found = ranBaselines.find(baseline.get());
      if (entry.kind == model::EntryKind::Benchmark && !record.getGroupName().empty() &&
          found != ranBaselines.end()) {
        CompareOneAfterAnother(*baseline, *found->second, record, result);
        CompareOverProcesses(*found->second, result);
        model::Publish(record, result);
        reporter.BaselineCompared(record);
      }
    }
    if (entry.kind == model::EntryKind::Baseline && result.state == EntryState::Ran) {
      ranBaselines[&record] = &result;
    }
    results.entries.push_back({entry.record, entry.kind, model::ResultOf(record)});
  }
  reporter.RunEnded(results);
  return results;
}

// One worker; false, with the reason on standard error unless a signal ended
// it, when it gave no results.
bool RunWorkerProcess(const std::vector<std::string>& arguments, const std::string& where,
                      WorkerResults& results) {
  std::string error;
  const std::string path = platform::CreateTemporaryFile(error);
  if (path.empty()) {
    std::cerr << where << ": no temporary file for its results: " << error << std::endl;
    return false;
  }
  std::vector<std::string> line = arguments;
  line.push_back(std::string(kWorkerResults) + path);
  platform::ChildSettings settings;
  settings.timeoutSeconds = kDefaultProcessTimeoutSeconds;
  settings.discardOutput = true;
  settings.stop = &InterruptHandlers::signal();
  const platform::ChildOutcome outcome = platform::RunChild(line, settings);
  const std::string text = TextOf(path);
  std::remove(path.c_str());
  if (outcome.end == platform::ChildEnd::Stopped) {
    return false;
  }
  if (outcome.end != platform::ChildEnd::Exited) {
    std::cerr << where << " " << outcome.description << "; its entries have no results from it"
              << std::endl;
    return false;
  }
  if (!ReadWorkerResults(text, results)) {
    std::cerr << where << " " << outcome.description
              << " before it wrote its results; its entries have no results from it" << std::endl;
    return false;
  }
  return true;
}

}  // namespace

model::RunResults RunInProcesses(const std::vector<std::string>& workerOptions,
                                 std::uint64_t processes, const model::Selection& selection,
                                 const SessionProfile& profile, bool& workerFailed) {
  std::vector<CombinedEntry> entries;
  std::map<std::string, std::size_t> byName;
  for (const auto* list : {&selection.baselines, &selection.benchmarks}) {
    for (const std::shared_ptr<BenchmarkInfo>& info : *list) {
      byName.emplace(info->getShort(), entries.size());
      entries.push_back(
          {info,
           list == &selection.baselines ? model::EntryKind::Baseline : model::EntryKind::Benchmark,
           model::FreshResult(*info), ""});
      entries.back().result.samples = 0;
    }
  }
  std::string error;
  const std::string program = platform::OwnExecutable(error);
  if (program.empty()) {
    throw std::runtime_error("--processes: cannot find this program's executable: " + error);
  }
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), workerOptions.begin(), workerOptions.end());

  double callOverheadNs = model::RunResults{}.callOverheadNs;
  double clockStepNs = model::kDefaultClockStepNanoseconds;
  bool anyResults = false;
  for (std::size_t process = 0; process < processes && InterruptHandlers::signal().load() == 0;
       ++process) {
    const std::string where =
        "zorvik: process " + std::to_string(process + 1) + " of " + std::to_string(processes);
    WorkerResults worker;
    if (!RunWorkerProcess(arguments, where, worker)) {
      workerFailed = workerFailed || InterruptHandlers::signal().load() == 0;
      continue;
    }
    if (!anyResults) {
      callOverheadNs = worker.callOverheadNs;
      clockStepNs = worker.clockStepNs;
      anyResults = true;
    }
    for (const WorkerEntry& measured : worker.entries) {
      const auto found = byName.find(measured.name);
      if (found != byName.end()) {
        AddProcess(entries[found->second], measured.result, process);
      }
      if (measured.result.state == EntryState::Failed) {
        std::cerr << where << ": " << report::Printable(measured.name)
                  << " failed: " << report::Printable(measured.result.failure) << std::endl;
        workerFailed = true;
      }
    }
  }
  const int signal = InterruptHandlers::signal().load();
  // An entry that no process measured failed, unless a signal came first.
  std::vector<CombinedEntry> reported;
  for (CombinedEntry& entry : entries) {
    model::EntryResult& result = entry.result;
    result.samples = result.sampleNanoseconds.size();
    if (!result.sampleNanoseconds.empty()) {
      result.state = EntryState::Ran;
    } else if (!entry.failure.empty() || (workerFailed && signal == 0)) {
      result.state = EntryState::Failed;
      result.failure =
          entry.failure.empty() ? "no worker process gave results for it" : entry.failure;
    } else {
      continue;
    }
    reported.push_back(std::move(entry));
  }
  report::ConsoleReporter reporter(*profile.report, profile.colors, false);
  model::RunResults results = ReportCombined(reported, reporter, signal);
  results.callOverheadNs = callOverheadNs;
  results.clockStepNs = clockStepNs;
  if (profile.config.interleave) {
    results.roundSeed = profile.config.seed;
  }
  return results;
}

int RunWorker(SessionProfile profile, const std::string& path) {
  // Its standard output goes nowhere anyway; the parent prints the report.
  std::ostream nowhere(nullptr);
  profile.report = &nowhere;
  profile.progress = false;
  const model::RunResults results = RunSession(profile);
  std::string error;
  if (!platform::WriteToFile(path, WorkerResultsText(results), false, error)) {
    std::cerr << "zorvik: worker: cannot write its results to " << path << ": " << error
              << std::endl;
    return 1;
  }
  for (const model::RunEntry& entry : results.entries) {
    if (entry.result->state == EntryState::Failed) {
      return 1;
    }
  }
  return 0;
}

}  // namespace runner
}  // namespace zorvik
