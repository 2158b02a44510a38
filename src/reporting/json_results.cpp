// The records as JSON in the layout of Google Benchmark's output, so that its
// comparison tools read them.
#include "reporting/json_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/complexity.h"
#include "model/entry_figures.h"
#include "model/families.h"
#include "model/instruction_figures.h"
#include "model/interrupted_samples.h"
#include "model/run_keys.h"
#include "model/statistics.h"
#include "model/user_figures.h"
#include "reporting/json_text.h"
#include "reporting/report.h"
#include "reporting/run_context.h"
#include "reporting/time_unit.h"
#include "reporting/warning_text.h"

namespace zorvik {

namespace {

using model::RunKey;
using model::StateText;
using report::JsonNumber;
using report::JsonString;

// Entries with more samples write this many iteration runs, each the mean of
// an equal share of consecutive samples, so a file stays readable.
constexpr std::size_t kMostIterationRuns = 1000;

// One object of the "benchmarks" array, its fields in the order given.
class JsonRun {
 public:
  JsonRun(std::string& out, bool& first) : out(out) {
    out += first ? "\n    {" : ",\n    {";
    first = false;
  }
  ~JsonRun() { out += "\n    }"; }
  JsonRun(const JsonRun&) = delete;
  JsonRun& operator=(const JsonRun&) = delete;

  void Field(RunKey key, const std::string& value) { Append(model::KeyText(key), value); }

  // A field under a name that the fixture chose: a throughput or a counter.
  void UserField(const std::string& key, const std::string& value) { Append(key, value); }

 private:
  // Every key is escaped as any string is, whoever chose it.
  void Append(const std::string& key, const std::string& value) {
    out += separator;
    out += "\n      ";
    out += JsonString(key);
    out += ": ";
    out += value;
    separator = ",";
  }

  std::string& out;
  const char* separator = "";
};

const char* KindText(model::EntryKind kind) {
  return kind == model::EntryKind::Baseline ? "baseline" : "benchmark";
}

// The fields that every run of an entry starts with.
void Identity(JsonRun& run, const std::string& name, const std::string& runName,
              std::uint64_t family, const char* type, std::size_t repetitions) {
  run.Field(RunKey::Name, JsonString(name));
  run.Field(RunKey::FamilyIndex, std::to_string(family));
  run.Field(RunKey::PerFamilyInstanceIndex, "0");
  run.Field(RunKey::RunName, JsonString(runName));
  run.Field(RunKey::RunType, JsonString(type));
  run.Field(RunKey::Repetitions, std::to_string(repetitions));
}

// `value` and `cpuValue` are times in nanoseconds, written in `unit`, or
// shares, written as they are. The CPU time is the process's, all threads'
// together, per call of one thread, as the wall time is; one that is not
// finite (the cv of CPU times that all read 0) is written as 0.
void Times(JsonRun& run, double value, double cpuValue, TimeUnit unit, bool share = false) {
  const auto written = [&](double figure) { return share ? figure : report::InUnit(figure, unit); };
  run.Field(RunKey::RealTime, JsonNumber(written(value)));
  run.Field(RunKey::CpuTime, JsonNumber(std::isfinite(cpuValue) ? written(cpuValue) : 0.0));
  run.Field(RunKey::TimeUnit, JsonString(report::UnitName(unit)));
}

std::string ThreadsText(const BenchmarkInfo& info) { return std::to_string(info.getThreads()); }

using RunFigures = std::map<std::string, std::vector<double>>;

// Throughput and counters in the name order, then the label, after the
// times, as Google Benchmark writes its counters.
void UserFields(JsonRun& run, const std::map<std::string, double>& figures,
                const std::string& label) {
  for (const auto& figure : figures) {
    run.UserField(figure.first, JsonNumber(figure.second));
  }
  if (!label.empty()) {
    run.Field(RunKey::Label, JsonString(label));
  }
}

// The figures of one run out of those of every iteration run.
std::map<std::string, double> FiguresOfRun(const RunFigures& figures, std::size_t index) {
  std::map<std::string, double> run;
  for (const auto& figure : figures) {
    run[figure.first] = figure.second[index];
  }
  return run;
}

// The measuring thread's switches over the samples from `from` to `to`.
void SwitchFields(JsonRun& run, const model::EntryResult& result, std::size_t from,
                  std::size_t to) {
  const auto sum = [from, to](const std::vector<std::uint64_t>& counts) {
    std::uint64_t total = 0;
    for (std::size_t at = from; at < to; ++at) {
      total += counts[at];
    }
    return std::to_string(total);
  };
  run.Field(RunKey::InvoluntarySwitches, sum(result.sampleInvoluntarySwitches));
  run.Field(RunKey::VoluntarySwitches, sum(result.sampleVoluntarySwitches));
  run.Field(RunKey::CpuMigrations, sum(result.sampleMigrations));
}

// One iteration run per sample, or per share of samples above the limit.
void AppendIterations(std::string& out, bool& first, std::uint64_t family,
                      const model::RunEntry& entry, std::size_t runs, TimeUnit unit,
                      const RunFigures& figures) {
  const std::string name = entry.record->getShort();
  const std::uint64_t calls = entry.result->callsPerSample;
  const std::vector<double> times = report::IterationTimes(*entry.result, runs);
  const std::vector<double> cpuTimes = report::IterationTimes(*entry.result, runs, true);
  const std::size_t samples = entry.result->sampleNanoseconds.size();
  // With samples from several processes each run says which one it came
  // from (that of its first sample), and each process numbers its own runs.
  const std::vector<std::size_t>& processes = entry.result->sampleProcesses;
  const bool switches = model::SwitchesCounted(*entry.result);
  std::size_t repetition = 0;
  for (std::size_t index = 0; index < runs; ++index) {
    const std::size_t from = index * samples / runs;
    const std::size_t to = (index + 1) * samples / runs;
    if (!processes.empty() && index != 0 &&
        processes[from] != processes[(index - 1) * samples / runs]) {
      repetition = 0;
    }
    JsonRun run(out, first);
    Identity(run, name, name, family, "iteration", runs);
    run.Field(RunKey::RepetitionIndex, std::to_string(repetition++));
    if (!processes.empty()) {
      run.Field(RunKey::ProcessIndex, std::to_string(processes[from]));
    }
    run.Field(RunKey::Threads, ThreadsText(*entry.record));
    run.Field(RunKey::Iterations, std::to_string(calls * (to - from)));
    if (switches) {
      SwitchFields(run, *entry.result, from, to);
    }
    Times(run, times[index], cpuTimes[index], unit);
    UserFields(run, FiguresOfRun(figures, index), entry.result->user.label);
  }
}

void AppendAggregate(std::string& out, bool& first, std::uint64_t family, const BenchmarkInfo& info,
                     const char* aggregate, std::size_t repetitions, double value, double cpuValue,
                     TimeUnit timeUnit, const std::map<std::string, double>& figures,
                     const std::string& label, bool share = false) {
  const std::string name = info.getShort();
  // compare.py reads every time it finds; a figure that is not finite, such
  // as the cv of samples that all read 0, is left out.
  if (!std::isfinite(value)) {
    return;
  }
  JsonRun run(out, first);
  Identity(run, name + "_" + aggregate, name, family, "aggregate", repetitions);
  run.Field(RunKey::Threads, ThreadsText(info));
  run.Field(RunKey::AggregateName, JsonString(aggregate));
  run.Field(RunKey::AggregateUnit, share ? "\"percentage\"" : "\"time\"");
  run.Field(RunKey::Iterations, std::to_string(repetitions));
  Times(run, value, cpuValue, timeUnit, share);
  UserFields(run, figures, label);
}

std::string OptionalNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : "null";
}

// Every run of one entry: its samples, then its aggregates, the last of which
// (min, zorvik's best) also carries zorvik's own figures.
void AppendEntry(std::string& out, bool& first, std::uint64_t family,
                 const model::EntryFigures& figures, TimeUnit runUnit, int signal) {
  const BenchmarkInfo& info = *figures.entry.record;
  const TimeUnit unit = report::UnitOf(info, runUnit);
  const model::EntryResult& result = *figures.entry.result;
  const model::Statistics& perCall = figures.perCall;
  const std::string name = info.getShort();
  const std::string reason = report::NoTimeReason(result, perCall);
  const std::size_t runs = report::IterationRuns(result, reason);
  const std::string& label = result.user.label;
  if (runs != 0) {
    using model::Statistics;
    RunFigures user = model::FiguresOfRuns(result, runs);
    // Counted under callgrind: the counts as user counters, as a tool that
    // reads Google Benchmark's counters expects them.
    for (auto& [counter, values] : model::CountsOfRuns(result, runs)) {
      user[counter] = std::move(values);
    }
    const model::Statistics& cpu = figures.cpuPerCall;
    AppendIterations(out, first, family, figures.entry, runs, unit, user);
    AppendAggregate(out, first, family, info, "mean", runs, perCall.mean, cpu.mean, unit,
                    model::Aggregated(user, &Statistics::mean), label);
    AppendAggregate(out, first, family, info, "median", runs, perCall.median, cpu.median, unit,
                    model::Aggregated(user, &Statistics::median), label);
    AppendAggregate(out, first, family, info, "stddev", runs, perCall.standardDeviation,
                    cpu.standardDeviation, unit,
                    model::Aggregated(user, &Statistics::standardDeviation), label);
    AppendAggregate(out, first, family, info, "cv", runs, perCall.coefficientOfVariation,
                    cpu.coefficientOfVariation, unit,
                    model::Aggregated(user, &Statistics::coefficientOfVariation), label, true);
  }

  JsonRun run(out, first);
  Identity(run, name + "_min", name, family, "aggregate", runs);
  run.Field(RunKey::Threads, ThreadsText(info));
  run.Field(RunKey::AggregateName, "\"min\"");
  run.Field(RunKey::AggregateUnit, "\"time\"");
  if (result.state == EntryState::Failed) {
    run.Field(RunKey::ErrorOccurred, "true");
    run.Field(RunKey::ErrorMessage, JsonString(result.failure));
  }
  // Google Benchmark's word for an entry that did not run to its end.
  if (result.state == EntryState::Skipped) {
    run.Field(RunKey::Skipped, "true");
    run.Field(RunKey::SkipMessage,
              JsonString(signal != 0 ? "interrupted by signal " + std::to_string(signal)
                                     : std::string("not run to its end")));
  }
  run.Field(RunKey::Iterations, std::to_string(runs));
  if (reason.empty()) {
    Times(run, perCall.min, figures.cpuPerCall.min, unit);
    UserFields(run, model::FiguresOfBest(result), label);
  } else {
    // compare.py reads every entry that has times; one without has a reason.
    run.Field(RunKey::NoTimeReason, JsonString(reason));
  }
  run.Field(RunKey::Group, JsonString(info.getGroupName()));
  if (!info.getArguments().empty()) {
    std::string args = "[";
    for (const std::int64_t argument : info.getArguments()) {
      args += (args.size() == 1 ? "" : ", ") + std::to_string(argument);
    }
    run.Field(RunKey::Args, args + "]");
  }
  run.Field(RunKey::Kind, JsonString(KindText(figures.entry.kind)));
  run.Field(RunKey::State, JsonString(StateText(result.state)));
  // An entry cut short took fewer samples than it planned.
  run.Field(RunKey::Samples,
            std::to_string(result.state == EntryState::Skipped ? result.sampleNanoseconds.size()
                                                               : result.samples));
  run.Field(RunKey::CallsPerSample, std::to_string(model::CallsUsed(result)));
  if (result.timeReported) {
    run.Field(RunKey::TimeReportedByBody, "true");
  }
  if (result.state == EntryState::Ran) {
    run.Field(RunKey::BestMicroseconds, std::to_string(model::BestMicroseconds(result)));
  }
  run.Field(RunKey::TotalMicroseconds, std::to_string(model::TotalMicroseconds(result)));
  if (model::SwitchesCounted(result)) {
    run.Field(RunKey::InterruptedSamples, std::to_string(figures.interrupted));
    run.Field(RunKey::InterruptedSamplesLeftOut, std::to_string(figures.leftOut));
  }
  run.Field(RunKey::BaselineRatio, OptionalNumber(result.baselineRatio));
  run.Field(RunKey::PerCallRatio, OptionalNumber(result.perCallRatio));
  run.Field(RunKey::MedianRatio, OptionalNumber(result.medianRatio));
  if (const auto interval = result.medianRatioInterval) {
    run.Field(RunKey::MedianRatioLow, JsonNumber(interval->first));
    run.Field(RunKey::MedianRatioHigh, JsonNumber(interval->second));
    run.Field(RunKey::MedianRatioConfidence, JsonNumber(result.medianRatioConfidence));
  }
  std::string warnings = "[";
  for (const model::Warning& warning : figures.warnings) {
    warnings += (warnings.size() == 1 ? "" : ", ") + JsonString(report::WarningText(warning));
  }
  run.Field(RunKey::Warnings, warnings + "]");
}

// The host's state, under Google Benchmark's keys where it has them; a field
// the machine does not tell is left out.
std::string HostFields(const report::RunContext& context) {
  const platform::HostState& host = context.host;
  std::string text;
  const auto field = [&text](const char* key, const std::string& value) {
    text += std::string("    \"") + key + "\": " + value + ",\n";
  };
  if (!host.mhzPerCpu.empty()) {
    field("mhz_per_cpu", std::to_string(std::lround(host.mhzPerCpu.front())));
  }
  if (host.governor) {
    field("cpu_scaling_enabled", *host.governor != "performance" ? "true" : "false");
    field("zorvik_governor", JsonString(*host.governor));
  }
  if (host.boost) {
    field("zorvik_boost", *host.boost ? "true" : "false");
  }
  if (!host.caches.empty()) {
    std::string caches = "[";
    for (const platform::CpuCache& cache : host.caches) {
      caches += std::string(caches.size() == 1 ? "" : ", ") +
                "{\"type\": " + JsonString(cache.type) +
                ", \"level\": " + std::to_string(cache.level) +
                ", \"size\": " + std::to_string(cache.bytes) +
                ", \"num_sharing\": " + std::to_string(cache.sharing) + "}";
    }
    field("caches", caches + "]");
  }
  if (host.loadAverage) {
    field("load_avg", "[" + JsonNumber((*host.loadAverage)[0]) + ", " +
                          JsonNumber((*host.loadAverage)[1]) + ", " +
                          JsonNumber((*host.loadAverage)[2]) + "]");
  }
  if (host.virtualMachine) {
    field("zorvik_virtual_machine", *host.virtualMachine ? "true" : "false");
  }
  if (host.allowedCpus) {
    field("zorvik_allowed_cpus", std::to_string(*host.allowedCpus));
  }
  if (context.pinnedCpu) {
    field("zorvik_affinity", std::to_string(*context.pinnedCpu));
  }
  return text;
}

// A family's fitted complexity as the two aggregates Google Benchmark writes
// for it: the curve with its coefficient, and the fit's relative rms.
void AppendComplexity(std::string& out, bool& first, std::uint64_t family,
                      const model::FamilyFit& fit, TimeUnit unit) {
  {
    JsonRun run(out, first);
    Identity(run, fit.name + "_BigO", fit.name, family, "aggregate", 0);
    run.Field(RunKey::Threads, "1");
    run.Field(RunKey::AggregateName, "\"BigO\"");
    run.Field(RunKey::AggregateUnit, "\"time\"");
    const double coefficient = report::InUnit(fit.fit.coefficient, unit);
    run.Field(RunKey::CpuCoefficient, JsonNumber(coefficient));
    run.Field(RunKey::RealCoefficient, JsonNumber(coefficient));
    run.Field(RunKey::BigO, JsonString(model::BigOName(fit.fit.curve)));
    run.Field(RunKey::TimeUnit, JsonString(report::UnitName(unit)));
  }
  JsonRun run(out, first);
  Identity(run, fit.name + "_RMS", fit.name, family, "aggregate", 0);
  run.Field(RunKey::Threads, "1");
  run.Field(RunKey::AggregateName, "\"RMS\"");
  run.Field(RunKey::AggregateUnit, "\"percentage\"");
  run.Field(RunKey::Rms, JsonNumber(fit.fit.rms));
}

}  // namespace

namespace report {

std::string NoTimeReason(const model::EntryResult& result, const model::Statistics& perCall) {
  switch (model::NoTimeOf(result, perCall)) {
    case model::NoTime::None:
      break;
    case model::NoTime::Failed:
      return "the entry failed";
    case model::NoTime::Skipped:
      return "the run was interrupted before the entry finished";
    case model::NoTime::NotRun:
      return "the entry did not run";
    case model::NoTime::NoCalls:
      return "the entry makes no calls per sample";
    // Without samples the figures are NaN, which the files have always
    // called not finite.
    case model::NoTime::NoSamples:
    case model::NoTime::NotFinite:
      return "the entry's time per call is not finite";
  }
  return "";
}

std::size_t IterationRuns(const model::EntryResult& result, const std::string& reason) {
  return reason.empty() ? std::min(result.sampleNanoseconds.size(), kMostIterationRuns) : 0;
}

std::vector<double> IterationTimes(const model::EntryResult& result, std::size_t runs, bool cpu) {
  const std::size_t samples = result.sampleNanoseconds.size();
  const std::vector<std::uint64_t>& nanoseconds =
      cpu ? result.sampleCpuNanoseconds : result.sampleNanoseconds;
  const auto calls = static_cast<double>(result.callsPerSample);
  std::vector<double> times;
  times.reserve(runs);
  for (std::size_t index = 0; index < runs; ++index) {
    const std::size_t from = index * samples / runs;
    const std::size_t to = (index + 1) * samples / runs;
    double sum = 0.0;
    for (std::size_t at = from; at < to; ++at) {
      // A sample without a CPU time counts none.
      sum += at < nanoseconds.size() ? static_cast<double>(nanoseconds[at]) : 0.0;
    }
    times.push_back(sum / static_cast<double>(to - from) / calls);
  }
  return times;
}

void WriteJson(std::ostream& out, const model::RunResults& results, const model::Analysis& analysis,
               const OutputSettings& settings) {
  const RunContext context = CurrentContext();
  std::string text = "{\n  \"context\": {\n";
  text += "    \"date\": " + JsonString(context.date) + ",\n";
  text += "    \"host_name\": " + JsonString(context.hostName) + ",\n";
  text += "    \"executable\": " + JsonString(context.executable) + ",\n";
  text += "    \"num_cpus\": " + std::to_string(context.cpus) + ",\n";
  for (const auto& [key, value] : settings.context) {
    text += "    " + JsonString(key) + ": " + JsonString(value) + ",\n";
  }
  if (results.roundSeed) {
    text += "    \"zorvik_round_seed\": " + std::to_string(*results.roundSeed) + ",\n";
  }
  if (std::isfinite(results.callOverheadNs)) {
    text += "    \"zorvik_call_overhead_ns\": " + JsonNumber(results.callOverheadNs) + ",\n";
  }
  if (model::Counted(results)) {
    // real_time and cpu_time were measured under valgrind, and mean little.
    text += model::CacheCounted(results) ? "    \"measure\": \"cache\",\n"
                                         : "    \"measure\": \"instructions\",\n";
    text += "    \"zorvik_times_under_valgrind\": true,\n";
  }
  if (results.signal != 0) {
    text += "    \"zorvik_interrupted_by_signal\": " + std::to_string(results.signal) + ",\n";
  }
  text += HostFields(context);
  text += "    \"library_build_type\": " + JsonString(context.buildType) + "\n";
  text += "  },\n  \"benchmarks\": [";
  bool first = true;
  std::uint64_t family = 0;
  for (const model::EntryFigures& entry : analysis.figures) {
    AppendEntry(text, first, family++, entry, settings.unit, results.signal);
  }
  for (const model::FamilyFit& fit : analysis.families) {
    AppendComplexity(text, first, family++, fit, settings.unit);
  }
  text += first ? "]\n}\n" : "\n  ]\n}\n";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace report

}  // namespace zorvik
