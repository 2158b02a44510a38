// zorvik::Main: options, selection, the run, its outputs and its exit status.
#include "zorvik/main.h"

#include <array>
#include <exception>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/color_choice.h"
#include "cli/gate_options.h"
#include "cli/options.h"
#include "cli/store_run.h"
#include "cli/worker_options.h"
#include "model/analysis.h"
#include "model/instruction_figures.h"
#include "model/name_pattern.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "model/selection.h"
#include "platform/console_stream.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/host_state.h"
#include "reporting/build_warnings.h"
#include "reporting/chart_data.h"
#include "reporting/csv_results.h"
#include "reporting/host_warnings.h"
#include "reporting/html_report.h"
#include "reporting/instruction_summary.h"
#include "reporting/json_report.h"
#include "reporting/markdown_summary.h"
#include "reporting/output_file.h"
#include "reporting/printable_text.h"
#include "reporting/results_reader.h"
#include "reporting/run_context.h"
#include "reporting/summary.h"
#include "running/callgrind_run.h"
#include "running/dry_run.h"
#include "running/exit_guard.h"
#include "running/exit_status.h"
#include "running/gate.h"
#include "running/interrupt.h"
#include "running/run_guard.h"
#include "running/runner.h"
#include "running/session.h"
#include "running/worker_processes.h"
#include "zorvik/version.h"

namespace zorvik {

namespace {

using cli::ColorsFor;

// The usage error of outputs that would overwrite each other, or empty.
std::string OutputsError(const Options& options) {
  using Output = std::pair<const char*, const std::string*>;
  const std::array<Output, 4> outputs = {
      Output{"--json", &options.jsonPath}, Output{"--html", &options.htmlPath},
      Output{"--csv", &options.csvPath}, Output{"--benchmark_out", &options.summaryPath}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      const std::string& first = *outputs[i].second;
      const std::string& second = *outputs[j].second;
      if (!first.empty() && !second.empty() && report::SameOutput(first, second)) {
        std::string error = outputs[i].first;
        error += "=" + first + " and ";
        error += outputs[j].first;
        error += "=" + second + " name the same file; give each output a file of its own";
        return error;
      }
    }
  }
  return "";
}

// The usage error of two entries of one name, or empty. The whole registry is
// judged, whatever the filter selects, so that a filter or --list cannot hide
// them: their results could not be told apart in a report, a file, a filter
// or a comparison.
std::string DuplicateNameError() {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  // Each name seen, and whether its first entry is a baseline.
  std::unordered_map<std::string, bool> seen;
  for (const bool baselines : {true, false}) {
    for (const auto& info : baselines ? registry.copyBaselines() : registry.copyTests()) {
      const auto first = seen.try_emplace(info->getShort(), baselines);
      if (!first.second) {
        const char* kinds = !first.first->second ? "two benchmarks"
                            : baselines          ? "two baselines"
                                                 : "a baseline and a benchmark";
        return "two entries are named " + info->getShort() + " (" + kinds +
               "); give each a name of its own";
      }
    }
  }
  return "";
}

// A filter in quotes, cut to a few dozen characters: it may be huge.
std::string QuotedFilter(const std::string& filter) {
  constexpr std::size_t kMostShown = 40;
  return "'" +
         report::Printable(filter.size() <= kMostShown ? filter
                                                       : filter.substr(0, kMostShown) + "...") +
         "'";
}

int ReceivedSignal() { return runner::InterruptHandlers::signal().load(); }

// What `write` puts into a stream, as text.
template <class Write>
std::string Composed(const Write& write) {
  std::ostringstream text;
  write(text);
  return text.str();
}

// Writes `text` to the output and puts it in its place once the run is over;
// false after saying why it could not. A run that did not finish leaves a
// file that holds something as it was, and says where its own results went.
bool Commit(report::OutputFile& output, const std::string& path, const std::string& text,
            bool finished) {
  // What the report wrote comes first, should the output be standard output.
  std::cout.flush();
  output.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
  std::string error;
  if (!output.Commit(finished, error)) {
    std::cerr << report::Printable(error) << std::endl;
    return false;
  }
  if (!output.keptAside().empty()) {
    std::cerr << report::Printable("zorvik: the run did not finish, so " + path +
                                   " keeps what it held; this run's results are in " +
                                   output.keptAside())
              << std::endl;
  }
  return true;
}

// Takes whatever is written and keeps none of it: the report under --quiet.
class Discarding : public std::streambuf {
 protected:
  int overflow(int character) override { return traits_type::not_eof(character); }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// The host's state, where it makes the figures noisy.
void WriteHostWarnings(const report::ReportStream& out) {
  const report::RunContext context = report::CurrentContext();
  report::WriteHostWarnings(out, report::HostWarnings(context.host, context.cpus, context.pinnedCpu,
                                                      context.mostThreads, context.teamCpus));
}

// The summary as the console shows it: the figures (or the counts) and the
// host's warnings.
void WriteConsoleSummary(const report::ReportStream& out, const model::RunResults& results,
                         const model::Analysis& console, TimeUnit unit) {
  if (model::Counted(results)) {
    report::WriteInstructionSummary(out, results);
    return;
  }
  report::WriteSummary(out, results, console, unit);
  WriteHostWarnings(out);
}

// What --format puts on standard output after the run. Beside JSON or CSV,
// which have no room for them, the warnings go to standard error after the
// report.

// `console` is the analysis as the console shows it: without the warnings
// that the build's banner said of every entry.
void WriteFormat(const Options& options, const model::RunResults& results,
                 const model::Analysis& analysis, const model::Analysis& console,
                 ColorMode colors) {
  switch (options.format) {
    case OutputFormat::Console:
      if (options.summary) {
        WriteConsoleSummary(report::ReportStream(std::cout, colors), results, console,
                            options.timeUnit);
      }
      return;
    case OutputFormat::Markdown:
      if (model::Counted(results)) {
        report::WriteInstructionMarkdown(std::cout, results);
        return;
      }
      report::WriteMarkdownSummary(std::cout, results, analysis, options.timeUnit);
      return;
    case OutputFormat::Json:
      report::WriteJson(std::cout, results, analysis, {options.timeUnit, options.context});
      break;
    case OutputFormat::Csv:
      report::WriteCsv(std::cout, analysis.figures, options.timeUnit);
      break;
  }
  const report::ReportStream errors(std::cerr, colors);
  report::WriteWarnings(errors, console.figures);
  WriteHostWarnings(errors);
}

// False after saying why, when --affinity cannot be followed.
bool Pinned(const Options& options) {
  for (const unsigned cpu : options.affinityCpus) {
    if (!platform::StartedWithCpu(cpu)) {
      std::cerr << "zorvik: --affinity: CPU " << cpu
                << " is not among the CPUs this process may run on" << std::endl;
      return false;
    }
  }
  if (options.affinity && !platform::PinThreadToCpu(*options.affinity)) {
    std::cerr << "zorvik: --affinity: cannot pin the measuring thread to CPU " << *options.affinity
              << std::endl;
    return false;
  }
  platform::SetTeamCpus(options.affinityCpus);
  return true;
}

// How the session runs and reports, as the options say.
runner::SessionProfile ProfileOf(const Options& options, const model::Selection& selection) {
  runner::SessionProfile profile;
  runner::RunConfig& config = profile.config;
  config.policy.minSamples = options.minSamples;
  config.policy.samples = options.samples;
  config.policy.minNanoseconds = options.minTimeSeconds * 1e9;
  config.policy.sampleNanoseconds = options.sampleTimeSeconds * 1e9;
  config.policy.warmupNanoseconds = options.warmupSeconds * 1e9;
  config.selected = [&selection](const BenchmarkInfo& info) {
    return selection.entries.count(&info) != 0;
  };
  config.catchFailures = true;
  config.stop = &runner::InterruptHandlers::signal();
  config.interleave = options.interleave;
  config.seed = options.seed;
  config.autoCallsPerSample = options.autoCallsPerSample;
  if (options.measure != Measure::Time) {
    config.policy.countedSamples = kDefaultCountedSamples;
    config.policy.cacheSimulated = options.measure == Measure::Cache;
  }
  profile.colors = ColorsFor(options.color);
  // Standard output carries the report, or the data that --format chose.
  const bool console = options.format == OutputFormat::Console;
  profile.report = console ? &std::cout : &std::cerr;
  profile.progress =
      console ? console::StandardOutputIsTerminal() : console::StandardErrorIsTerminal();
  profile.measureMachine = true;
  return profile;
}

// `before` is the run to compare with, or null.
int RunSelected(const Options& options, const model::Selection& selection,
                const model::MeasuredRun* before) {
  std::string error;
  const std::string valgrind = options.measure != Measure::Time
                                   ? runner::FindValgrind(options.valgrindPath, error)
                                   : std::string();
  if (options.measure != Measure::Time && valgrind.empty()) {
    std::cerr << "zorvik: --measure="
              << (options.measure == Measure::Cache ? "cache" : "instructions") << ": "
              << report::Printable(error) << " (see --help)" << std::endl;
    return runner::kUsageStatus;
  }
  report::OutputFile json;
  if (!options.jsonPath.empty() && !json.Open(options.jsonPath, error)) {
    std::cerr << report::Printable(error) << std::endl;
    return 1;
  }
  report::OutputFile html;
  if (!options.htmlPath.empty() && !html.Open(options.htmlPath, error)) {
    std::cerr << report::Printable(error) << std::endl;
    return 1;
  }
  report::OutputFile csv;
  if (!options.csvPath.empty() && !csv.Open(options.csvPath, error)) {
    std::cerr << report::Printable(error) << std::endl;
    return 1;
  }
  report::OutputFile summary;
  if (!options.summaryPath.empty() && !summary.Open(options.summaryPath, error)) {
    std::cerr << report::Printable(error) << std::endl;
    return 1;
  }

  cli::RunRecorder recorder;
  if (!recorder.Open(options)) {
    return runner::kUsageStatus;
  }
  if (!Pinned(options)) {
    return runner::kUsageStatus;
  }
  const runner::InterruptHandlers interrupts;
  const runner::ExitGuard exitGuard({&json, &html, &csv, &summary});
  runner::SessionProfile profile = ProfileOf(options, selection);
  // Standard output carries the report, or the data that --format chose.
  std::ostream& reportOut = *profile.report;
  const report::BuildFlags buildFlags = report::BuildFlagsOf(selection.entries);
  report::WriteBuildBanner(report::ReportStream(reportOut, profile.colors), buildFlags);
  if (!valgrind.empty() && !options.quiet) {
    // The report's lines stay as they are; their times are valgrind's.
    reportOut << "Counted under valgrind's callgrind: the times in the lines below were "
                 "measured under valgrind, which slows the program many times over; the "
                 "counts in the summary are the figures."
              << std::endl;
  }
  Discarding discarding;
  std::ostream discarded(&discarding);
  if (options.quiet) {
    profile.report = &discarded;
    profile.progress = false;
  }
  bool workerFailed = false;
  model::RunResults results =
      !valgrind.empty()
          ? runner::RunUnderCallgrind(valgrind, options.measure == Measure::Cache,
                                      cli::WorkerOptions(options), selection, profile, workerFailed)
      : options.processes >= 2
          ? runner::RunInProcesses(cli::WorkerOptions(options), options.processes, selection,
                                   profile, workerFailed)
          : runner::RunSession(profile);
  const ColorMode colors = profile.colors;
  results.dropInterrupted = options.dropInterrupted;
  const model::Analysis analysis = model::Analyze(results);
  model::Analysis console = analysis;
  report::DropBannerWarnings(console.figures, buildFlags);
  WriteFormat(options, results, analysis, console, colors);

  runner::ExitStatus status;
  if (workerFailed) {
    status.Note(runner::kFailedStatus);
  }
  for (const model::RunEntry& entry : results.entries) {
    if (entry.result->state == EntryState::Failed && !entry.result->skipped) {
      status.Note(runner::kFailedStatus);
    }
  }
  // A signal during the summary still counts: the outputs say so.
  const int stagesSignal = results.signal;
  results.signal = ReceivedSignal();
  model::Comparison comparison;
  if (before != nullptr && results.signal == 0) {
    status.Note(runner::CompareWithRun(*before, results, analysis, cli::GateSettingsOf(options),
                                       options.comparePath, reportOut, colors, &comparison));
  }
  // Counted, the page fits its families over the counts.
  const report::PageExtras extras = {
      model::Counted(results)
          ? report::FamilySeriesOf(model::FitFamilies(results, model::FamilyFigure::Instructions),
                                   model::FamilyFigure::Instructions)
          : report::FamilySeriesOf(analysis.families),
      report::ComparedRunOf(comparison, options.comparePath), options.context};
  std::string jsonText;
  std::string htmlText;
  // Composed in memory first, and once more if a signal came meanwhile, so
  // that what is committed says whether the run was interrupted.
  do {
    results.signal = ReceivedSignal();
    jsonText = options.jsonPath.empty() ? "" : Composed([&](std::ostream& out) {
      report::WriteJson(out, results, analysis, {options.timeUnit, options.context});
    });
    htmlText = options.htmlPath.empty() ? "" : Composed([&](std::ostream& out) {
      report::WriteHtml(out, results, analysis.figures, extras);
    });
  } while (results.signal != ReceivedSignal());
  // Every entry ran unless a signal came during the stages; one that came
  // after them leaves complete results.
  const bool finished = stagesSignal == 0;
  if (!options.jsonPath.empty() && !Commit(json, options.jsonPath, jsonText, finished)) {
    status.Note(runner::kFailedStatus);
  }
  if (!options.csvPath.empty() && !Commit(csv, options.csvPath, Composed([&](std::ostream& out) {
                                            report::WriteCsv(out, analysis.figures,
                                                             options.timeUnit);
                                          }),
                                          finished)) {
    status.Note(runner::kFailedStatus);
  }
  if (!options.htmlPath.empty() && !Commit(html, options.htmlPath, htmlText, finished)) {
    status.Note(runner::kFailedStatus);
  }
  if (!options.summaryPath.empty() &&
      !Commit(summary, options.summaryPath, Composed([&](std::ostream& out) {
                WriteConsoleSummary(report::ReportStream(out, ColorMode::Never), results, console,
                                    options.timeUnit);
              }),
              finished)) {
    status.Note(runner::kFailedStatus);
  }
  if (!std::cout.flush()) {
    std::cerr << "zorvik: cannot write the report to standard output" << std::endl;
    status.Note(runner::kFailedStatus);
  }
  // Recorded last, with the status the outputs left; an interrupted run as
  // interrupted.
  status.Note(recorder.Record(options, results, analysis, status.value(), !finished));
  const int signal = ReceivedSignal();
  if (signal != 0 && stagesSignal == 0) {
    std::cerr << "zorvik: interrupted by signal " << signal << " after the last entry"
              << (signal == results.signal ? "" : ", once the outputs were written") << std::endl;
  }
  if (signal != 0) {
    status.Note(runner::SignalStatus(signal));
  }
  return status.value();
}

// The file that this process's results go to when its parent started it as a
// worker; empty in any other process. Taken from the environment once, so that
// every call of Main in a worker runs as a worker, and nothing that the
// worker's entries start runs as one.
const std::string& WorkerResultsFile() {
  static const std::string path = platform::TakeEnvironmentVariable(runner::kWorkerResultsVariable);
  return path;
}

// Main(const Options&), or a worker process's run.
int MainOf(const Options& options) {
  const std::string& workerResults = WorkerResultsFile();
  // Refused from inside a run, before anything else happens.
  const runner::RunGuard guard("zorvik::Main");
  platform::OpenClosedStandardDescriptors();
  try {
    for (const std::string& usage : {cli::OptionsError(options), OutputsError(options),
                                     cli::StoreOptionsError(options), DuplicateNameError()}) {
      if (!usage.empty()) {
        std::cerr << "zorvik: " << report::Printable(usage) << " (see --help)" << std::endl;
        return runner::kUsageStatus;
      }
    }
    // Read before anything runs, so that a bad file costs no run.
    model::MeasuredRun before;
    std::string error;
    report::ResultsMeasure beforeMeasure = report::ResultsMeasure::Time;
    if (!options.comparePath.empty() &&
        !report::ReadResults(options.comparePath, before, error, &beforeMeasure)) {
      std::cerr << "zorvik: --compare: " << report::Printable(error) << std::endl;
      return runner::kUsageStatus;
    }
    const report::ResultsMeasure measure = options.measure != Measure::Time
                                               ? report::ResultsMeasure::Instructions
                                               : report::ResultsMeasure::Time;
    if (!options.comparePath.empty() && beforeMeasure != measure) {
      std::cerr << "zorvik: --compare: " << report::Printable(options.comparePath) << " holds "
                << report::MeasureText(beforeMeasure) << " and this run measures "
                << report::MeasureText(measure)
                << ": a comparison needs one measure on both sides (--measure=instructions on"
                   " both runs, or on neither)"
                << std::endl;
      return runner::kUsageStatus;
    }
    model::Selection selection;
    try {
      selection = model::Select(options.filter);
    } catch (const model::PatternError& error) {
      std::cerr << "zorvik: --filter: " << QuotedFilter(options.filter)
                << " is not a valid regular expression: " << error.what() << " (see --help)"
                << std::endl;
      return runner::kUsageStatus;
    }
    if (!options.filter.empty() && selection.entries.empty()) {
      const std::size_t ignoringCase = model::SelectedIgnoringCase(options.filter);
      std::cerr << "zorvik: --filter: " << QuotedFilter(options.filter) << " selects no entry";
      if (ignoringCase != 0) {
        std::cerr << "; ignoring case it would select " << ignoringCase
                  << (ignoringCase == 1 ? " entry" : " entries") << ", but a filter tells case";
      }
      std::cerr << " (see --list)" << std::endl;
      return runner::kUsageStatus;
    }
    if (!workerResults.empty()) {
      if (!Pinned(options)) {
        return runner::kUsageStatus;
      }
      return runner::RunWorker(ProfileOf(options, selection), workerResults);
    }
    if (options.list) {
      for (const auto& info : selection.baselines) {
        std::cout << report::Printable(info->getShort()) << '\n';
      }
      for (const auto& info : selection.benchmarks) {
        std::cout << report::Printable(info->getShort()) << '\n';
      }
      return std::cout.flush() ? 0 : 1;
    }
    if (options.dryRun) {
      const int status =
          runner::DryRun(selection, report::ReportStream(std::cout, ColorsFor(options.color)));
      return std::cout.flush() ? status : 1;
    }
    return RunSelected(options, selection, options.comparePath.empty() ? nullptr : &before);
  } catch (const std::exception& error) {
    std::cerr << "zorvik: " << report::Printable(error.what()) << std::endl;
    return 1;
  }
}

}  // namespace

int Main(int argc, char** argv) {
  const cli::CommandLine line = cli::ParseCommandLine(argc, argv);
  switch (line.action) {
    case cli::Action::UsageError:
      std::cerr << line.error << std::endl;
      return runner::kUsageStatus;
    case cli::Action::Help:
      std::cout << cli::HelpText(line.program) << std::flush;
      return std::cout ? 0 : 1;
    case cli::Action::Version:
      std::cout << "zorvik " ZORVIK_VERSION "\n" << std::flush;
      return std::cout ? 0 : 1;
    case cli::Action::Run:
      break;
  }
  return MainOf(line.options);
}

int Main(const Options& options) { return MainOf(options); }

}  // namespace zorvik
