// Before and after in alternate fresh processes, each handing its results
// back through a private temporary file.
#include "running/alternating_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "model/balanced_order.h"
#include "model/paired_comparison.h"
#include "model/process_statistics.h"
#include "model/sequential_plan.h"
#include "reporting/joined_results.h"
#include "reporting/number_text.h"
#include "reporting/output_file.h"
#include "reporting/results_reader.h"
#include "running/child_run.h"
#include "running/exit_status.h"
#include "running/gate.h"
#include "running/interrupt.h"

namespace zorvik {
namespace runner {

namespace {

constexpr std::array<const char*, 2> kSideNames = {"before", "after"};
constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);

// What the processes of one side gave.
struct Side {
  std::vector<model::MeasuredRun> runs;
  // By process number: the index in `runs` of the process's results, or
  // kNoRun for a process that gave none or has not run.
  std::vector<std::size_t> byIndex;
  // Each process's document and name, for a side whose file is asked for.
  std::vector<std::string> documents;
  std::vector<std::string> names;
};

// The processes a side runs, "20", or with an early stop "at most 20".
std::string ProcessBound(const AlternatingRun& run) {
  return run.maxProcesses != 0 ? "at most " + std::to_string(run.maxProcesses)
                               : std::to_string(run.processes);
}

// The processes of complete pairs, pair i as process i of each side.
std::array<model::MeasuredRun, 2> Paired(const std::array<Side, 2>& sides) {
  std::array<std::vector<model::MeasuredRun>, 2> runs;
  const std::size_t count = std::min(sides[0].byIndex.size(), sides[1].byIndex.size());
  for (std::size_t index = 0; index < count; ++index) {
    if (sides[0].byIndex[index] != kNoRun && sides[1].byIndex[index] != kNoRun) {
      for (std::size_t side = 0; side < 2; ++side) {
        runs[side].push_back(sides[side].runs[sides[side].byIndex[index]]);
      }
    }
  }
  return {model::JoinProcesses(runs[0]), model::JoinProcesses(runs[1])};
}

// The comparison of what ran so far, at a look's level, with the entries
// that earlier looks failed.
model::Comparison Look(const std::array<Side, 2>& sides, const model::GateSettings& settings,
                       double alpha, std::size_t looks,
                       std::vector<model::EntryComparison>& failures) {
  const std::array<model::MeasuredRun, 2> paired = Paired(sides);
  model::Comparison comparison =
      model::CompareAtLook(model::JoinProcesses(sides[0].runs), model::JoinProcesses(sides[1].runs),
                           paired[0], paired[1], settings, alpha);
  comparison.looks = looks;
  model::KeepFailures(comparison, failures);
  return comparison;
}

// What a look decided, for the progress lines: "; 6 pairs: 3 of 4 entries
// decided, open: Gate.Lookup (could find 4.1 %)".
std::string LookText(const model::Comparison& comparison, std::size_t& open) {
  std::size_t decided = 0;
  std::string openNames;
  for (const model::EntryComparison& entry : comparison.entries) {
    if (model::Decided(entry, comparison.settings, comparison.decisionAlpha)) {
      ++decided;
      continue;
    }
    openNames += openNames.empty() ? "" : ", ";
    openNames += entry.name;
    if (entry.test == model::GateTest::PairedProcesses && std::isfinite(entry.detectable)) {
      openNames += " (could find " + model::FixedText(entry.detectable * 100.0, 1) + " %)";
    }
  }
  open = comparison.entries.size() - decided;
  std::string text = "; " + std::to_string(comparison.pairs) +
                     " pairs: " + std::to_string(decided) + " of " +
                     std::to_string(comparison.entries.size()) + " entries decided";
  return open == 0 ? text : text + ", open: " + openNames;
}

// One process of a side; false when it gave no results, with the reason on
// standard error.
bool RunProcess(const AlternatingRun& run, std::size_t side, std::size_t index, Side& into) {
  ChildRun child;
  child.where = std::string("zorvik-compare: ") + kSideNames[side] + ", process " +
                std::to_string(index + 1) + " of " + ProcessBound(run) + " (" + run.programs[side] +
                ")";
  child.arguments = {run.programs[side]};
  child.arguments.insert(child.arguments.end(), run.programOptions.begin(),
                         run.programOptions.end());
  // Any zorvik program writes these results, older builds included.
  child.resultsOption = "--json=";
  child.timeoutSeconds = run.timeoutSeconds;
  child.lost = "its results are left out";
  std::string text;
  std::string ended;
  if (!RunForResults(child, text, ended)) {
    return false;
  }
  model::MeasuredRun measured;
  std::string error;
  if (!report::ParseResults(text, "its results", measured, error)) {
    std::cerr << child.where << " " << ended << " without results (" << error << ")" << std::endl;
    return false;
  }
  if (into.byIndex.size() <= index) {
    into.byIndex.resize(index + 1, kNoRun);
  }
  into.byIndex[index] = into.runs.size();
  into.runs.push_back(std::move(measured));
  // The whole text only for a side that is written: a process's document
  // may be far larger than its figures.
  if (!run.jsonPaths[side].empty()) {
    into.documents.push_back(std::move(text));
    into.names.push_back(child.where);
  }
  return true;
}

// An interrupted run's side never replaces a file that holds something: its
// results are kept under the temporary name, which standard error gives.
bool WriteSide(const std::string& path, report::OutputFile& file, const Side& side, bool finished) {
  std::string error;
  if (!report::WriteJoinedResults(side.documents, side.names, file.stream(), error) ||
      !file.Commit(finished, error)) {
    std::cerr << "zorvik-compare: " << error << std::endl;
    return false;
  }
  if (!file.keptAside().empty()) {
    std::cerr << "zorvik-compare: interrupted: " << path << " is left as it was; the finished "
              << "processes' results are in " << file.keptAside() << std::endl;
  }
  return true;
}

}  // namespace

int RunAlternately(const AlternatingRun& run, const model::GateSettings& settings,
                   std::ostream& out, ColorMode colors) {
  // The files are opened, and so checked, before the first process runs.
  std::array<report::OutputFile, 2> files;
  for (std::size_t side = 0; side < 2; ++side) {
    std::string error;
    if (!run.jsonPaths[side].empty() && !files[side].Open(run.jsonPaths[side], error)) {
      std::cerr << "zorvik-compare: " << error << std::endl;
      return kUsageStatus;
    }
  }
  const InterruptHandlers handlers;
  std::array<Side, 2> sides;
  const bool sequential = run.maxProcesses != 0;
  const std::size_t processes = sequential ? run.maxProcesses : run.processes;
  // A sequential run looks after every block of 2 pairs; a fixed one once, at the end.
  const model::LookPlan plan =
      model::PlanLooks(processes, sequential ? 2 : processes, settings.alpha);
  std::size_t look = 0;
  std::vector<model::EntryComparison> failures;
  std::string progress;
  bool stopped = false;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t launch = 0; launch / 2 < processes; ++launch) {
    if (InterruptHandlers::signal() != 0) {
      break;
    }
    const model::ProcessStart next = model::BalancedStart(launch, processes);
    // A run of many processes takes minutes: a line as each one starts.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::cerr << "zorvik-compare: running " << kSideNames[next.side] << ", process "
              << next.index + 1 << " of " << ProcessBound(run) << " (" << run.programs[next.side]
              << "), " << model::FixedText(elapsed.count(), 1) << " s in" << progress << std::endl;
    (void)RunProcess(run, next.side, next.index, sides[next.side]);
    if (!sequential || !next.endsBlock || InterruptHandlers::signal() != 0) {
      continue;
    }
    if (plan.alphas[look] > 0.0 && !sides[0].runs.empty() && !sides[1].runs.empty()) {
      std::size_t open = 0;
      progress = LookText(Look(sides, settings, plan.alphas[look], plan.spending, failures), open);
      if (open == 0) {
        stopped = true;
        const std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
        std::cerr << "zorvik-compare: every entry decided after " << 2 * (next.index + 1)
                  << " processes, " << model::FixedText(total.count(), 1) << " s in" << progress
                  << std::endl;
        break;
      }
    }
    look = std::min(look + 1, plan.alphas.size() - 1);
  }
  // The last look's level, or an interrupted block's: each spends its own share at most once.
  const double alpha = plan.alphas.empty() ? settings.alpha : plan.alphas[look];
  for (std::size_t side = 0; side < 2; ++side) {
    if (!run.jsonPaths[side].empty() && !sides[side].documents.empty() &&
        !WriteSide(run.jsonPaths[side], files[side], sides[side],
                   InterruptHandlers::signal() == 0)) {
      return kUsageStatus;
    }
  }
  const int signal = InterruptHandlers::signal();
  for (std::size_t side = 0; side < 2; ++side) {
    if (sides[side].runs.empty()) {
      std::cerr << "zorvik-compare: no process " << kSideNames[side] << " gave results"
                << std::endl;
      return signal != 0 ? SignalStatus(signal) : kUsageStatus;
    }
  }
  const std::string heading = run.programs[0] + " -> " + run.programs[1] + ", alternating" +
                              (stopped ? ", stopped early" : "");
  const int status = PrintComparisonStatus(Look(sides, settings, alpha, plan.spending, failures),
                                           heading, out, colors, "zorvik-compare");
  return signal != 0 ? SignalStatus(signal) : status;
}

}  // namespace runner
}  // namespace zorvik
