// The records as JSON in the layout of Google Benchmark's output, so that its
// comparison tools read them.
#include "zorvik/json_results.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "model/registry.h"
#include "platform/host_info.h"
#include "reporting/json_report.h"
#include "reporting/json_text.h"
#include "running/run_guard.h"

namespace zorvik {

namespace {

using report::JsonNumber;
using report::JsonString;
using report::StateText;

// ISO 8601 with the offset written as +02:00, as the tools expect; without a
// known offset, the local time alone.
std::string DateText() {
  std::tm local{};
  std::array<char, 40> text{};
  if (!report::LocalTimeNow(local) ||
      std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local) == 0) {
    return "";
  }
  std::string date = text.data();
  const std::size_t offset = date.find_first_of("+-", 19);
  if (offset != std::string::npos && date.size() == offset + 5) {
    date.insert(date.size() - 2, ":");
  }
  return date;
}

void AppendField(std::string& out, const char* key, const std::string& value, bool last = false) {
  out += "      \"";
  out += key;
  out += "\": ";
  out += value;
  out += last ? "\n" : ",\n";
}

const char* KindText(model::EntryKind kind) {
  return kind == model::EntryKind::Baseline ? "baseline" : "benchmark";
}

// One entry of the "benchmarks" array.
void AppendEntry(std::string& out, std::uint64_t index, const model::RunEntry& entry) {
  const BenchmarkInfo& info = *entry.record;
  const std::string name = JsonString(info.getShort());
  const EntryState state = info.getState();
  const std::optional<double> ratio = info.getBaselineRatio();

  out += index == 0 ? "\n    {\n" : ",\n    {\n";
  AppendField(out, "name", name);
  AppendField(out, "family_index", std::to_string(index));
  AppendField(out, "per_family_instance_index", "0");
  AppendField(out, "run_name", name);
  AppendField(out, "run_type", "\"iteration\"");
  AppendField(out, "repetitions", "1");
  AppendField(out, "repetition_index", "0");
  AppendField(out, "threads", "1");
  if (state == EntryState::Failed) {
    AppendField(out, "error_occurred", "true");
    AppendField(out, "error_message", JsonString(info.getFailure()));
  }
  AppendField(out, "iterations", std::to_string(info.getOps()));
  if (state == EntryState::Ran) {
    // Per call, in nanoseconds, from the best sample. The clock measures wall
    // time only, so the CPU time repeats it.
    const std::string perCall = JsonNumber(info.getUsPerOp() * 1000.0);
    AppendField(out, "real_time", perCall);
    AppendField(out, "cpu_time", perCall);
    AppendField(out, "time_unit", "\"ns\"");
  }
  AppendField(out, "group", JsonString(info.getGroupName()));
  AppendField(out, "kind", JsonString(KindText(entry.kind)));
  AppendField(out, "state", JsonString(StateText(state)));
  AppendField(out, "samples", std::to_string(info.getSamples()));
  if (state == EntryState::Ran) {
    AppendField(out, "best_microseconds", std::to_string(info.getRunTime()));
  }
  AppendField(out, "total_microseconds", std::to_string(info.getTotalRunTime()));
  AppendField(out, "baseline_ratio", ratio ? JsonNumber(*ratio) : "null", true);
  out += "    }";
}

}  // namespace

namespace report {

const char* StateText(EntryState state) {
  switch (state) {
    case EntryState::Ran:
      return "ran";
    case EntryState::Failed:
      return "failed";
    case EntryState::Skipped:
      return "skipped";
    case EntryState::NotRun:
      break;
  }
  return "not run";
}

void WriteJson(std::ostream& out, const model::RunResults& results) {
  std::string text = "{\n  \"context\": {\n";
  text += "    \"date\": " + JsonString(DateText()) + ",\n";
  text += "    \"host_name\": " + JsonString(report::HostName()) + ",\n";
  text += "    \"executable\": " + JsonString(report::ExecutablePath()) + ",\n";
  text += "    \"num_cpus\": " + std::to_string(std::thread::hardware_concurrency()) + ",\n";
#if defined(NDEBUG)
  text += "    \"library_build_type\": \"release\"\n";
#else
  text += "    \"library_build_type\": \"debug\"\n";
#endif
  text += "  },\n  \"benchmarks\": [";
  std::uint64_t index = 0;
  for (const model::RunEntry& entry : results.entries) {
    AppendEntry(text, index++, entry);
  }
  text += index == 0 ? "]\n}\n" : "\n  ]\n}\n";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace report

void WriteJsonResults(std::ostream& out) {
  // Waits for a run on another thread to end, so that no record is read while
  // it is written; the lists are copied one at a time, never holding both.
  const runner::RunGuard guard("zorvik::WriteJsonResults");
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  model::RunResults results;
  for (auto& info : registry.copyBaselines()) {
    results.entries.push_back({std::move(info), model::EntryKind::Baseline});
  }
  for (auto& info : registry.copyTests()) {
    results.entries.push_back({std::move(info), model::EntryKind::Benchmark});
  }
  report::WriteJson(out, results);
}

}  // namespace zorvik
