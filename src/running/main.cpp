// zorvik::Main: options, selection, the run, its outputs and its exit status.
#include "zorvik/main.h"

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "measuring/call_overhead.h"
#include "model/entry_figures.h"
#include "model/record_access.h"
#include "platform/console_stream.h"
#include "platform/files.h"
#include "platform/host_state.h"
#include "reporting/chart_data.h"
#include "reporting/console_reporter.h"
#include "reporting/csv_results.h"
#include "reporting/host_warnings.h"
#include "reporting/html_report.h"
#include "reporting/json_report.h"
#include "reporting/markdown_summary.h"
#include "reporting/output_file.h"
#include "reporting/results_reader.h"
#include "reporting/run_context.h"
#include "reporting/summary.h"
#include "running/color_choice.h"
#include "running/dry_run.h"
#include "running/exit_guard.h"
#include "running/gate.h"
#include "running/interrupt.h"
#include "running/name_pattern.h"
#include "running/options.h"
#include "running/run_guard.h"
#include "running/runner.h"
#include "running/selection.h"

#if !defined(ZORVIK_VERSION)
#error "ZORVIK_VERSION must name the project's version"
#endif

namespace zorvik {

namespace {

// ParseCommandLine errors and the checks in Main end with this status, which the help text
// documents as 2.
constexpr int kUsageError = 2;

using runner::ColorsFor;

// A filter in quotes, cut to a few dozen characters: it may be huge.
std::string QuotedFilter(const std::string& filter) {
  // A filter of 40 characters is shown whole; one of 41 loses its last character and gains three
  // dots, so at most 43 characters stand between the quotes.
  constexpr std::size_t kMostShown = 40;
  return "'" + (filter.size() <= kMostShown ? filter : filter.substr(0, kMostShown) + "...") + "'";
}

// 0 means no signal since the last InterruptHandlers was constructed, because its constructor
// clears the value. The result can change between two calls, so RunSelected asks again at each
// stage.
int ReceivedSignal() { return runner::InterruptHandlers::signal().load(); }

// What `write` puts into a stream, as text.
template <class Write>
std::string Composed(const Write& write) {
  // The whole document is held in memory, so RunSelected can throw it away and compose it again
  // before a file is touched.
  std::ostringstream text;
  write(text);
  return text.str();
}

// Writes `text` to the output's temporary twin and puts it in its place.
bool Commit(report::OutputFile& output, const std::string& text) {
  // The text goes out by length and unformatted. Failure is judged once, by the output's own
  // Commit below, whose message is then printed as it is.
  output.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
  std::string error;
  if (!output.Commit(error)) {
    std::cerr << error << std::endl;
    return false;
  }
  return true;
}

// What --format puts on standard output after the run. Beside JSON or CSV,
// which have no room for them, the warnings go to standard error after the
// report.
// The host's state, where it makes the figures noisy.
void WriteHostWarnings(const report::ReportStream& out) {
  const report::RunContext context = report::CurrentContext();
  report::WriteHostWarnings(out,
                            report::HostWarnings(context.host, context.cpus, context.pinnedCpu));
}

void WriteFormat(const Options& options, const model::RunResults& results,
                 const std::vector<model::EntryFigures>& figures, report::Colors colors) {
  // Console and Markdown return from inside the switch; Json and Csv break out of it to reach the
  // warnings on standard error at the end.
  switch (options.format) {
    case OutputFormat::Console:
      // --no-summary drops the host warnings along with the summary. The other formats do not look
      // at this option.
      if (options.summary) {
        const report::ReportStream out(std::cout, colors);
        report::WriteSummary(out, results, figures, options.timeUnit);
        WriteHostWarnings(out);
      }
      return;
    case OutputFormat::Markdown:
      report::WriteMarkdownSummary(std::cout, results, figures, options.timeUnit);
      return;
    case OutputFormat::Json:
      report::WriteJson(std::cout, results, figures, {options.timeUnit, options.context});
      break;
    case OutputFormat::Csv:
      report::WriteCsv(std::cout, figures, options.timeUnit);
      break;
  }
  const report::ReportStream errors(std::cerr, colors);
  report::WriteWarnings(errors, figures);
  WriteHostWarnings(errors);
}

// `before` is the run to compare with, or null.
int RunSelected(const Options& options, const runner::Selection& selection,
                const model::MeasuredRun* before) {
  // The three outputs are opened before anything is measured, so a path that cannot be opened
  // costs no run. An empty path means the output was not asked for, and its object stays unopened.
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
  report::OutputFile csv;
  if (!options.csvPath.empty() && !csv.Open(options.csvPath, error)) {
    std::cerr << error << std::endl;
    return 1;
  }

  // The test is whether a CPU was given, not its number, so CPU 0 is pinned too. It comes before
  // the call overhead is measured, so that figure is taken on the same CPU as the entries.
  if (options.affinity && !platform::PinThreadToCpu(*options.affinity)) {
    std::cerr << "zorvik: --affinity: cannot pin the measuring thread to CPU " << *options.affinity
              << std::endl;
    return 2;
  }
  // Constructing this clears any earlier signal, and it lives until the function returns, so the
  // last ReceivedSignal below still reads a value kept by these handlers.
  const runner::InterruptHandlers interrupts;
  // The guard holds the addresses of the three outputs. Declared after them, it is destroyed first
  // and never points at an output that is gone.
  const runner::ExitGuard exitGuard({&json, &html, &csv});
  runner::RunConfig config;
  config.policy.minSamples = options.minSamples;
  // Options count in seconds and the policy in microseconds: a sample time of 0.01 becomes 10000.
  config.policy.minMicroseconds = options.minTimeSeconds * 1000000.0;
  config.policy.sampleMicroseconds = options.sampleTimeSeconds * 1000000.0;
  config.policy.warmupMicroseconds = options.warmupSeconds * 1000000.0;
  // Entries are matched by address, so this works only for the same BenchmarkInfo objects that the
  // selection holds. The selection is captured by reference and must outlive RunStages.
  config.selected = [&selection](const BenchmarkInfo& info) {
    return selection.entries.count(&info) != 0;
  };
  config.catchFailures = true;
  config.stop = &runner::InterruptHandlers::signal();
  config.interleave = options.interleave;
  config.seed = options.seed;
  config.autoCalls = options.autoCallsPerSample;
  const report::Colors colors = ColorsFor(options.color);
  // Measured before the suite, so it does not depend on what ran before.
  const double callOverheadNs = runner::MeasureCallOverheadNs();
  // Standard output carries the report, or the data that --format chose.
  const bool console = options.format == OutputFormat::Console;
  // With a data format the progress report moves to standard error, so that standard output holds
  // nothing but the document.
  std::ostream& reportOut = console ? std::cout : std::cerr;
  model::RunResults results;
  {
    // The inner block ends the reporter's life before WriteFormat writes, possibly to the same
    // stream.
    report::ConsoleReporter reporter(
        reportOut, colors,
        console ? console::StandardOutputIsTerminal() : console::StandardErrorIsTerminal());
    results = runner::RunStages(config, reporter);
  }
  results.callOverheadNs = callOverheadNs;
  // Computed once and handed to the summary, the comparison and the files, so they all show the
  // same figures.
  const std::vector<model::EntryFigures> figures = model::FiguresOf(results);
  WriteFormat(options, results, figures, colors);

  int status = 0;
  for (const model::RunEntry& entry : results.entries) {
    if (entry.record->getState() == EntryState::Failed) {
      status = 1;
    }
  }
  // A signal during the summary still counts: the outputs say so.
  const int stagesSignal = results.signal;
  results.signal = ReceivedSignal();
  model::Comparison comparison;
  // An interrupted run is not compared. The comparison then stays as constructed and is passed on
  // to the page in that state.
  if (before != nullptr && results.signal == 0) {
    const int compared =
        runner::CompareWithRun(*before, results, figures, options, reportOut, colors, &comparison);
    // A failed entry's 1 stays even when the gate gives 3, the precedence that the help text
    // states.
    status = status != 0 ? status : compared;
  }
  const report::PageExtras extras = {report::FamilySeriesOf(results),
                                     report::ComparedRunOf(comparison, options.comparePath),
                                     options.context};
  std::string jsonText;
  std::string htmlText;
  // Composed in memory first, and once more if a signal came meanwhile, so
  // that what is committed says whether the run was interrupted.
  do {
    // The loop settles: a first signal changes the value once, and a second one ends the process
    // from the handler.
    results.signal = ReceivedSignal();
    jsonText = options.jsonPath.empty() ? "" : Composed([&](std::ostream& out) {
      report::WriteJson(out, results, figures, {options.timeUnit, options.context});
    });
    htmlText = options.htmlPath.empty() ? "" : Composed([&](std::ostream& out) {
      report::WriteHtml(out, results, figures, extras);
    });
  } while (results.signal != ReceivedSignal());
  // A failed commit sets 1 over a status from the comparison, and the remaining outputs are still
  // tried.
  if (!options.jsonPath.empty() && !Commit(json, jsonText)) {
    status = 1;
  }
  // The CSV is composed outside the loop above because WriteCsv gets only the figures, not the
  // results that carry the signal.
  if (!options.csvPath.empty() && !Commit(csv, Composed([&](std::ostream& out) {
                                            report::WriteCsv(out, figures, options.timeUnit);
                                          }))) {
    status = 1;
  }
  if (!options.htmlPath.empty() && !Commit(html, htmlText)) {
    status = 1;
  }
  // Flushing brings out write errors still waiting in the buffer. As SIGPIPE is ignored, a reader
  // that went away shows up here as a failed stream.
  if (!std::cout.flush()) {
    std::cerr << "zorvik: cannot write the report to standard output" << std::endl;
    status = 1;
  }
  // Read once more, since a signal may have come while the files were committed.
  const int signal = ReceivedSignal();
  if (signal != 0 && stagesSignal == 0) {
    std::cerr << "zorvik: interrupted by signal " << signal << " after the last entry"
              << (signal == results.signal ? "" : ", once the outputs were written") << std::endl;
  }
  // A signal outranks the other statuses: SIGINT, number 2, gives 130 even when an entry failed.
  return signal != 0 ? 128 + signal : status;
}

}  // namespace

// The command line is parsed in full before anything is done. Help and version end here, without
// the run guard; a run goes on to the overload that takes Options.
int Main(int argc, char** argv) {
  const runner::CommandLine line = runner::ParseCommandLine(argc, argv);
  switch (line.action) {
    case runner::Action::UsageError:
      std::cerr << line.error << std::endl;
      return kUsageError;
    case runner::Action::Help:
      // The flush comes before the stream is tested, so a standard output that cannot be written
      // gives 1.
      std::cout << runner::HelpText(line.program) << std::flush;
      return std::cout ? 0 : 1;
    case runner::Action::Version:
      std::cout << "zorvik " ZORVIK_VERSION "\n" << std::flush;
      return std::cout ? 0 : 1;
    case runner::Action::Run:
      break;
  }
  return Main(line.options);
}

// Checks the options, loads the saved run, selects the entries, and then lists them, runs them dry
// or hands them to RunSelected. Errors that the caller can correct in the options give 2,
// exceptions that reach the outer handler give 1.
int Main(const Options& options) {
  // Refused from inside a run, before anything else happens.
  const runner::RunGuard guard("zorvik::Main");
  // Has to come before files are opened: on POSIX an open takes the lowest free descriptor, so
  // with standard output closed a results file could receive the printed text.
  platform::OpenClosedStandardDescriptors();
  try {
    // Options set in code have not been through ParseCommandLine, so the same checks are made here
    // for both ways in.
    const std::string optionsError = runner::OptionsError(options);
    if (!optionsError.empty()) {
      std::cerr << "zorvik: " << optionsError << " (see --help)" << std::endl;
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
    } catch (const runner::PatternError& error) {
      // Handled here to give the usage status; the outer handler would give 1.
      std::cerr << "zorvik: --filter: " << QuotedFilter(options.filter)
                << " is not a valid regular expression: " << error.what() << " (see --help)"
                << std::endl;
      return kUsageError;
    }
    // Only a filter that matches nothing is an error. Without a filter, an empty selection goes
    // on.
    if (!options.filter.empty() && selection.entries.empty()) {
      std::cerr << "zorvik: --filter: " << QuotedFilter(options.filter)
                << " selects no entry (see --list)" << std::endl;
      return kUsageError;
    }
    // Listing is tested before the dry run, so with both options given the names are printed and
    // nothing is called.
    if (options.list) {
      for (const auto& info : selection.baselines) {
        std::cout << info->getShort() << '\n';
      }
      for (const auto& info : selection.benchmarks) {
        std::cout << info->getShort() << '\n';
      }
      return std::cout.flush() ? 0 : 1;
    }
    if (options.dryRun) {
      const int status =
          runner::DryRun(selection, report::ReportStream(std::cout, ColorsFor(options.color)));
      // Output that could not be written replaces the dry run's own status with 1.
      return std::cout.flush() ? status : 1;
    }
    return RunSelected(options, selection, options.comparePath.empty() ? nullptr : &before);
  } catch (const std::exception& error) {
    std::cerr << "zorvik: " << error.what() << std::endl;
    return 1;
  }
}

}  // namespace zorvik
