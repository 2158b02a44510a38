// The regression gate's view of a finished run, and the one path
// from two runs to the table and the exit status.
#include "running/gate.h"

#include <cmath>
#include <iostream>
#include <unordered_set>

#include "model/count_comparison.h"
#include "model/instruction_figures.h"
#include "model/registry.h"
#include "reporting/comparison_table.h"
#include "reporting/json_report.h"

namespace zorvik {
namespace runner {

int CompareWithRun(const model::MeasuredRun& before, const model::RunResults& results,
                   const model::Analysis& analysis, const model::GateSettings& settings,
                   const std::string& beforePath, std::ostream& out, ColorMode colors,
                   model::Comparison* comparison) {
  // The samples as the JSON results hold them, so that zorvik-compare on
  // the --json file of this run prints the same table.
  model::MeasuredRun after;
  for (const model::EntryFigures& figures : analysis.figures) {
    const model::EntryResult& result = *figures.entry.result;
    model::MeasuredEntry entry;
    entry.name = figures.entry.record->getShort();
    entry.failed = result.state == EntryState::Failed && !result.skipped;
    const std::size_t runs =
        report::IterationRuns(result, report::NoTimeReason(result, figures.perCall));
    entry.nanoseconds = report::IterationTimes(result, runs);
    entry.instructions = model::InstructionsOfRuns(result, runs);
    // Each run's process, that of its first sample, as the JSON gives it.
    const std::vector<std::size_t>& processes = result.sampleProcesses;
    const std::size_t samples = result.sampleNanoseconds.size();
    for (std::size_t index = 0; !processes.empty() && index < runs; ++index) {
      entry.processes.push_back(processes[index * samples / runs]);
    }
    after.push_back(std::move(entry));
  }
  std::unordered_set<std::string> unselected;
  for (const auto& list :
       {BenchmarkRegistry::instance().copyBaselines(), BenchmarkRegistry::instance().copyTests()}) {
    for (const auto& info : list) {
      unselected.insert(info->getShort());
    }
  }
  for (const model::RunEntry& entry : results.entries) {
    unselected.erase(entry.record->getShort());
  }
  model::MeasuredRun selected;
  for (const model::MeasuredEntry& entry : before) {
    if (unselected.count(entry.name) == 0) {
      selected.push_back(entry);
    }
  }
  return CompareAndPrint(selected, after, settings, beforePath + " -> this run", out, colors,
                         "zorvik", comparison);
}

int CompareAndPrint(const model::MeasuredRun& before, const model::MeasuredRun& after,
                    const model::GateSettings& settings, const std::string& runs, std::ostream& out,
                    ColorMode colors, const char* program, model::Comparison* comparison) {
  model::Comparison compared = settings.counts ? model::CompareCounts(before, after, settings)
                                               : model::CompareRuns(before, after, settings);
  // Counts repeat from one invocation to the next; times carry the spread
  // between invocations, which the file's side did not share with this one.
  compared.acrossInvocations = !settings.counts;
  return PrintComparisonStatus(std::move(compared), runs, out, colors, program, comparison);
}

int PrintComparisonStatus(model::Comparison compared, const std::string& runs, std::ostream& out,
                          ColorMode colors, const char* program, model::Comparison* comparison) {
  {
    const report::ReportStream stream(out, colors);
    report::PrintComparison(stream, compared, runs);
  }
  out.flush();
  if (compared.mediansOnly != 0) {
    std::cerr << program << ": warning: " << compared.mediansOnly
              << (compared.mediansOnly == 1 ? " entry was" : " entries were")
              << " compared by median aggregates alone, so no significance test was possible;"
                 " for samples, run Google Benchmark with --benchmark_repetitions and without"
                 " --benchmark_report_aggregates_only"
              << std::endl;
  }
  if (compared.withTimes == 0) {
    std::cerr << program
              << ": nothing compared: no entry has times both before and after, so the"
                 " comparison judged nothing"
              << std::endl;
  }
  ExitStatus status;
  if (compared.entriesFailed != 0) {
    status.Note(kFailedStatus);
  }
  if (compared.withTimes == 0) {
    status.Note(kUsageStatus);
  }
  if (compared.failed) {
    status.Note(kSlowerStatus);
  }
  if (comparison != nullptr) {
    *comparison = std::move(compared);
  }
  return status.value();
}

}  // namespace runner
}  // namespace zorvik
