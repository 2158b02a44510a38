// Before and after in alternate fresh processes, each handing its results
// back through a private temporary file.
#include "running/alternating_run.h"

#include <chrono>
#include <iostream>

#include "model/process_statistics.h"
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

// What the processes of one side gave.
struct Side {
  std::vector<model::MeasuredRun> runs;
  // Each process's document and name, for a side whose file is asked for.
  std::vector<std::string> documents;
  std::vector<std::string> names;
};

// One process of a side; false when it gave no results, with the reason on
// standard error.
bool RunProcess(const AlternatingRun& run, std::size_t side, std::size_t index, Side& into) {
  ChildRun child;
  child.where = std::string("zorvik-compare: ") + kSideNames[side] + ", process " +
                std::to_string(index + 1) + " of " + std::to_string(run.processes) + " (" +
                run.programs[side] + ")";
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
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t index = 0; index < run.processes; ++index) {
    for (std::size_t side = 0; side < 2 && InterruptHandlers::signal() == 0; ++side) {
      // A run of many processes takes minutes: a line as each one starts.
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      std::cerr << "zorvik-compare: running " << kSideNames[side] << ", process " << index + 1
                << " of " << run.processes << " (" << run.programs[side] << "), "
                << model::FixedText(elapsed.count(), 1) << " s in" << std::endl;
      (void)RunProcess(run, side, index, sides[side]);
    }
  }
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
  const std::string heading = run.programs[0] + " -> " + run.programs[1] + ", alternating";
  const int status =
      CompareAndPrint(model::JoinProcesses(sides[0].runs), model::JoinProcesses(sides[1].runs),
                      settings, heading, out, colors, "zorvik-compare");
  return signal != 0 ? SignalStatus(signal) : status;
}

}  // namespace runner
}  // namespace zorvik
