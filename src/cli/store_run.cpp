// Opening the store before the run and recording the run after its outputs.
#include "cli/store_run.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/git_head.h"
#include "cli/options.h"
#include "reporting/json_report.h"
#include "reporting/printable_text.h"
#include "reporting/run_context.h"
#include "zorvik/version.h"

namespace zorvik {
namespace cli {

namespace {

// Checks the store's options, opens the store and files a finished run in it. RunRecorder keeps
// the store between Open, which comes before the run, and Record, which comes after it; with no
// store URL both succeed without doing anything. Record gathers the run's commit, branch, machine
// and build through RunInfoOf, adds the exit status and the report's context, and hands all of it
// to the store with the results. Store errors become one line on standard error and a failing
// return value.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// The options that shape the figures, as a command line would give them.
std::string OptionsText(const Options& options) {
  std::string text;
  // The separating space goes before every option but the first, so the text never starts or ends
  // with one.
  const auto add = [&text](const std::string& option) {
    text += (text.empty() ? "" : " ") + option;
  };
  if (!options.filter.empty()) {
    add("--filter=" + options.filter);
  }
  add("--min-time=" + ShortestText(options.minTimeSeconds));
  add("--min-samples=" + std::to_string(options.minSamples));
  if (options.samples != 0) {
    add("--samples=" + std::to_string(options.samples));
  }
  add("--sample-time=" + ShortestText(options.sampleTimeSeconds));
  if (options.warmupSeconds > 0.0) {
    add("--warmup=" + ShortestText(options.warmupSeconds));
  }
  if (options.affinity) {
    add("--affinity=" + std::to_string(*options.affinity));
  }
  // The seed is recorded only with interleaving; without it the text leaves the seed out.
  if (options.interleave) {
    add("--interleave --seed=" + std::to_string(options.seed));
  }
  if (options.dropInterrupted) {
    add("--drop-interrupted");
  }
  // 0 adds nothing; 500 gives "--benchmark_min_time=500x", a count of calls rather than a time.
  if (options.autoCallsPerSample != 0) {
    add("--benchmark_min_time=" + std::to_string(options.autoCallsPerSample) + "x");
  }
  add("--processes=" + std::to_string(options.processes));
  for (const auto& [key, value] : options.context) {
    std::string pair = "--context=";
    pair += key;
    pair += '=';
    pair += value;
    add(pair);
  }
  return text;
}

// The JSON's context object, as the JSON output writes it for this run.
std::string ContextText(const Options& options, const model::RunResults& results,
                        const model::Analysis& analysis) {
  std::ostringstream json;
  // Writes the complete report and keeps only one object of it, so the stored context cannot drift
  // from the JSON output. The ordered parser keeps the keys in the order written; a missing
  // "context" throws, which Record catches.
  report::WriteJson(json, results, analysis, {options.timeUnit, options.context});
  return nlohmann::ordered_json::parse(json.str()).at("context").dump();
}

}  // namespace

std::string StoreOptionsError(const Options& options) {
  // Without a store the three filing options would have no effect, so the first one set, in the
  // order listed, is the error.
  if (options.storeUrl.empty()) {
    for (const auto& [name, value] :
         {std::pair<const char*, const std::string*>{"--commit", &options.commit},
          {"--branch", &options.branch},
          {"--machine", &options.machine}}) {
      if (!value->empty()) {
        return std::string(name) + " files a stored run: it needs --store";
      }
    }
    return "";
  }
  const std::string unavailable = store::Store::Unavailable(options.storeUrl);
  return unavailable.empty() ? "" : "--store: " + unavailable;
}

store::RunInfo RunInfoOf(const Options& options) {
  const report::RunContext context = report::CurrentContext();
  store::RunInfo info;
  info.machine.name = !options.machine.empty() ? options.machine : context.hostName;
  info.machine.host = context.hostName;
  info.machine.cpus = context.cpus;
  store::BuildInfo& build = info.build;
  build.commit = !options.commit.empty() ? options.commit : Environment("ZORVIK_COMMIT");
  build.branch = !options.branch.empty() ? options.branch : Environment("ZORVIK_BRANCH");
  // Commit and branch each fall back on their own: option, then environment, then git. The
  // repository of the working directory is read only when one of them is still empty, and a value
  // already found is kept.
  if (build.commit.empty() || build.branch.empty()) {
    const GitHead head = ReadGitHead(".");
    if (build.commit.empty()) {
      build.commit = head.commit;
    }
    if (build.branch.empty()) {
      build.branch = head.branch;
    }
  }
  build.version = ZORVIK_VERSION;
  build.buildType = context.buildType;
  build.compiler = context.compiler;
  build.flags = Environment("ZORVIK_FLAGS");
  info.time = context.date;
  info.options = OptionsText(options);
  info.measure = options.measure == Measure::Instructions ? "instructions"
                 : options.measure == Measure::Cache      ? "cache"
                                                          : "time";
  return info;
}

bool RunRecorder::Open(const Options& options) {
  if (options.storeUrl.empty()) {
    return true;
  }
  try {
    store_.emplace(store::Store::Open(options.storeUrl));
    store_->Migrate();
    return true;
  } catch (const store::StoreError& error) {
    std::cerr << "zorvik: --store: " << report::Printable(error.what()) << std::endl;
    // Migrate can throw after the store was opened. Emptying the member keeps a later Record from
    // writing to a store that was not migrated.
    store_.reset();
    return false;
  }
}

int RunRecorder::Record(const Options& options, const model::RunResults& results,
                        const model::Analysis& analysis, int exitStatus, bool interrupted) {
  if (!store_) {
    return 0;
  }
  store::RunInfo info = RunInfoOf(options);
  info.exitStatus = exitStatus;
  info.interrupted = interrupted;
  try {
    // Inside the try because writing and parsing the report can throw too; such a failure counts
    // as a run not recorded.
    info.context = ContextText(options, results, analysis);
    store_->RecordRun(info, results, analysis);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "zorvik: --store: the run was not recorded: " << report::Printable(error.what())
              << std::endl;
    return 1;
  }
}

}  // namespace cli
}  // namespace zorvik
