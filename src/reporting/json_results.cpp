// The records as JSON in the layout of Google Benchmark's output, so that its
// comparison tools read them.
#include "zorvik/json_results.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "model/registry.h"
#include "platform/host_info.h"
#include "reporting/json_text.h"

namespace zorvik {

namespace {

using report::JsonNumber;
using report::JsonString;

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

// One entry of the "benchmarks" array. `baseline` is the group's baseline for
// a benchmark that has one, and null otherwise.
void AppendEntry(std::string& out, std::uint64_t index, const BenchmarkInfo& info, const char* kind,
                 const BenchmarkInfo* baseline) {
  const std::string name = JsonString(info.getShort());
  // Per call, in nanoseconds, from the best sample. The clock measures wall
  // time only, so the CPU time repeats it.
  const std::string perCall = JsonNumber(info.getUsPerOp() * 1000.0);
  const std::string ratio = baseline == nullptr
                                ? "null"
                                : JsonNumber(static_cast<double>(info.getRunTime()) /
                                             static_cast<double>(baseline->getBaselineUnit()));

  out += index == 0 ? "\n    {\n" : ",\n    {\n";
  AppendField(out, "name", name);
  AppendField(out, "family_index", std::to_string(index));
  AppendField(out, "per_family_instance_index", "0");
  AppendField(out, "run_name", name);
  AppendField(out, "run_type", "\"iteration\"");
  AppendField(out, "repetitions", "1");
  AppendField(out, "repetition_index", "0");
  AppendField(out, "threads", "1");
  AppendField(out, "iterations", std::to_string(info.getOps()));
  AppendField(out, "real_time", perCall);
  AppendField(out, "cpu_time", perCall);
  AppendField(out, "time_unit", "\"ns\"");
  AppendField(out, "group", JsonString(info.getGroupName()));
  AppendField(out, "kind", JsonString(kind));
  AppendField(out, "samples", std::to_string(info.getSamples()));
  AppendField(out, "best_microseconds", std::to_string(info.getRunTime()));
  AppendField(out, "total_microseconds", std::to_string(info.getTotalRunTime()));
  AppendField(out, "baseline_ratio", ratio, true);
  out += "    }";
}

}  // namespace

void WriteJsonResults(std::ostream& out) {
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

  // Built under the lists' locks, written after them, so that nothing the
  // stream does runs while a lock is held. The benchmark visit looks up
  // baselines inside it: benchmark list first, baseline list second.
  std::uint64_t index = 0;
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  registry.forEachBaseline([&](std::shared_ptr<BenchmarkInfo> info) {
    AppendEntry(text, index++, *info, "baseline", nullptr);
  });
  registry.forEachTest([&](std::shared_ptr<BenchmarkInfo> info) {
    const std::string group = info->getGroupName();
    const std::shared_ptr<BenchmarkInfo> baseline =
        group.empty() ? nullptr : registry.findBaseline(group);
    AppendEntry(text, index++, *info, "benchmark", baseline.get());
  });
  text += index == 0 ? "]\n}\n" : "\n  ]\n}\n";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace zorvik
