// zorvik::Main: options, selection, the run, its outputs and its exit status.
#include "zorvik/main.h"

#include <exception>
#include <iostream>
#include <regex>
#include <vector>

#include "measuring/call_overhead.h"
#include "model/entry_figures.h"
#include "model/record_access.h"
#include "platform/console_stream.h"
#include "platform/files.h"
#include "reporting/chart_data.h"
#include "reporting/console_reporter.h"
#include "reporting/html_report.h"
#include "reporting/json_report.h"
#include "reporting/output_file.h"
#include "reporting/results_reader.h"
#include "reporting/summary.h"
#include "running/color_choice.h"
#include "running/gate.h"
#include "running/interrupt.h"
#include "running/options.h"
#include "running/run_guard.h"
#include "running/runner.h"
#include "running/selection.h"
#include "zorvik/version.h"

namespace zorvik {

namespace {

constexpr int kUsageError = 2;

using runner::ColorsFor;

// `before` is the run to compare with, or null.
int RunSelected(const Options& options, const runner::Selection& selection,
                const model::MeasuredRun* before) {
  report::OutputFile json;
  std::string error;
  if (!options.jsonPath.empty() && !json.Open(options.jsonPath, error)) {
    std::cerr << error << std::endl;
    return 1;
  }
  report::OutputFile html;
  if (!options.htmlPath.empty() && !html.Open(options.htmlPath, error)) {
    std::cerr << error << std::endl;
    return 1;
  }

  const runner::InterruptHandlers interrupts;
  runner::RunConfig config;
  config.policy.minSamples = options.minSamples;
  config.policy.minMicroseconds = options.minTimeSeconds * 1000000.0;
  config.policy.sampleMicroseconds = options.sampleTimeSeconds * 1000000.0;
  config.selected = [&selection](const BenchmarkInfo& info) {
    return selection.entries.count(&info) != 0;
  };
  config.catchFailures = true;
  config.stop = &runner::InterruptHandlers::signal();
  config.interleave = options.interleave;
  config.seed = options.seed;
  const report::Colors colors = ColorsFor(options.color);
  // Measured before the suite, so it does not depend on what ran before.
  const double callOverheadNs = runner::MeasureCallOverheadNs();
  model::RunResults results;
  {
    report::ConsoleReporter reporter(std::cout, colors, console::StandardOutputIsTerminal());
    results = runner::RunStages(config, reporter);
  }
  results.callOverheadNs = callOverheadNs;
  const std::vector<model::EntryFigures> figures = model::FiguresOf(results);
  if (options.summary) {
    const report::ReportStream out(std::cout, colors);
    report::WriteSummary(out, results, figures);
  }

  int status = 0;
  for (const model::RunEntry& entry : results.entries) {
    if (entry.record->getState() == EntryState::Failed) {
      status = 1;
    }
  }
  if (!options.jsonPath.empty()) {
    report::WriteJson(json.stream(), results, figures);
    if (!json.Commit(error)) {
      std::cerr << error << std::endl;
      status = 1;
    }
  }
  model::Comparison comparison;
  if (before != nullptr && results.signal == 0) {
    const int compared =
        runner::CompareWithRun(*before, results, figures, options, colors, &comparison);
    status = status != 0 ? status : compared;
  }
  if (!options.htmlPath.empty()) {
    report::WriteHtml(
        html.stream(), results, figures,
        {report::FamilySeriesOf(results), report::ComparedRunOf(comparison, options.comparePath)});
    if (!html.Commit(error)) {
      std::cerr << error << std::endl;
      status = 1;
    }
  }
  if (!std::cout.flush()) {
    std::cerr << "zorvik: cannot write the report to standard output" << std::endl;
    status = 1;
  }
  return results.signal != 0 ? 128 + results.signal : status;
}

}  // namespace

int Main(int argc, char** argv) {
  const runner::CommandLine line = runner::ParseCommandLine(argc, argv);
  switch (line.action) {
    case runner::Action::UsageError:
      std::cerr << line.error << std::endl;
      return kUsageError;
    case runner::Action::Help:
      std::cout << runner::HelpText() << std::flush;
      return std::cout ? 0 : 1;
    case runner::Action::Version:
      std::cout << "zorvik " ZORVIK_VERSION "\n" << std::flush;
      return std::cout ? 0 : 1;
    case runner::Action::Run:
      break;
  }
  return Main(line.options);
}

int Main(const Options& options) {
  // Refused from inside a run, before anything else happens.
  const runner::RunGuard guard("zorvik::Main");
  platform::OpenClosedStandardDescriptors();
  try {
    const std::string gateError = runner::GateOptionsError(options);
    if (!gateError.empty()) {
      std::cerr << "zorvik: " << gateError << " (see --help)" << std::endl;
      return kUsageError;
    }
    // Read before anything runs, so that a bad file costs no run.
    model::MeasuredRun before;
    std::string error;
    if (!options.comparePath.empty() && !report::ReadResults(options.comparePath, before, error)) {
      std::cerr << "zorvik: --compare: " << error << std::endl;
      return kUsageError;
    }
    runner::Selection selection;
    try {
      selection = runner::Select(options.filter);
    } catch (const std::regex_error& error) {
      std::cerr << "zorvik: --filter: '" << options.filter
                << "' is not a valid regular expression: " << error.what() << " (see --help)"
                << std::endl;
      return kUsageError;
    }
    if (!options.filter.empty() && selection.entries.empty()) {
      std::cerr << "zorvik: --filter: '" << options.filter << "' selects no entry (see --list)"
                << std::endl;
      return kUsageError;
    }
    if (options.list) {
      for (const auto& info : selection.baselines) {
        std::cout << info->getShort() << '\n';
      }
      for (const auto& info : selection.benchmarks) {
        std::cout << info->getShort() << '\n';
      }
      return std::cout.flush() ? 0 : 1;
    }
    return RunSelected(options, selection, options.comparePath.empty() ? nullptr : &before);
  } catch (const std::exception& error) {
    std::cerr << "zorvik: " << error.what() << std::endl;
    return 1;
  }
}

}  // namespace zorvik
