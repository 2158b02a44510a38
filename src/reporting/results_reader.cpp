// Reading saved results: the "benchmarks" array of zorvik's and Google
// Benchmark's JSON, one entry per run name.
#include "reporting/results_reader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace zorvik {
namespace report {

namespace {

using nlohmann::json;

// Nanoseconds in one time_unit; 0 for a unit neither program writes.
double NanosecondsPer(const std::string& unit) {
  if (unit == "ns") {
    return 1.0;
  }
  if (unit == "us") {
    return 1e3;
  }
  if (unit == "ms") {
    return 1e6;
  }
  if (unit == "s") {
    return 1e9;
  }
  return 0.0;
}

const json* Member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// nlohmann's message without its tag and without the bytes it last read,
// which may not be printable.
std::string ParseErrorText(const std::string& what) {
  std::string text = what;
  const std::size_t tagEnd = text.find("] ");
  if (tagEnd != std::string::npos) {
    text.erase(0, tagEnd + 2);
  }
  const std::size_t lastRead = text.find("; last read");
  if (lastRead != std::string::npos) {
    text.erase(lastRead);
  }
  return text;
}

// The process an iteration run came from, 0 when it does not say; false for
// an index that is no count.
bool ProcessIndexOf(const json& result, std::size_t& process) {
  const json* index = Member(result, "process_index");
  if (index == nullptr) {
    process = 0;
    return true;
  }
  if (!index->is_number_unsigned()) {
    return false;
  }
  process = index->get<std::size_t>();
  return true;
}

// Collects the runs of the "benchmarks" array into entries; the error names the
// run that is not a result, by its place in the array.
class Collector {
 public:
  explicit Collector(model::MeasuredRun& run) : run(run) {}

  bool Add(const json& result, std::size_t index, std::string& error) {
    const std::string where = "benchmarks[" + std::to_string(index) + "]";
    if (!result.is_object()) {
      error = where + " is not an object";
      return false;
    }
    const json* name = Member(result, "name");
    const json* runType = Member(result, "run_type");
    if (name == nullptr || !name->is_string()) {
      error = where + " has no \"name\" string";
      return false;
    }
    if (runType == nullptr || !runType->is_string()) {
      error = where + " has no \"run_type\" string";
      return false;
    }
    const json* runName = Member(result, "run_name");
    std::string key = runName != nullptr && runName->is_string() ? runName->get<std::string>()
                                                                 : name->get<std::string>();
    if (*runType == "aggregate") {
      // Without a run name, an aggregate is named after its entry plus "_mean".
      const json* aggregate = Member(result, "aggregate_name");
      // A family's fitted curve and its rms are figures of the family, not
      // entries of their own.
      if (aggregate != nullptr && (*aggregate == "BigO" || *aggregate == "RMS")) {
        return true;
      }
      if (runName == nullptr && aggregate != nullptr && aggregate->is_string()) {
        const std::string suffix = "_" + aggregate->get<std::string>();
        if (key.size() > suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
          key.erase(key.size() - suffix.size());
        }
      }
      (void)EntryNamed(key);
      return true;
    }
    if (*runType != "iteration") {
      error = where + " has run_type " + runType->dump() + R"(, not "iteration" or "aggregate")";
      return false;
    }
    model::MeasuredEntry& entry = EntryNamed(key);
    const json* failed = Member(result, "error_occurred");
    if (failed != nullptr && failed->is_boolean() && failed->get<bool>()) {
      return true;
    }
    const json* realTime = Member(result, "real_time");
    // zorvik writes null for a time that is infinite or not a number.
    if (realTime == nullptr || realTime->is_null()) {
      return true;
    }
    if (!realTime->is_number() || !(realTime->get<double>() >= 0.0) ||
        !std::isfinite(realTime->get<double>())) {
      error = where + " (" + key + ") has a real_time that is not a time: " + realTime->dump();
      return false;
    }
    const json* unit = Member(result, "time_unit");
    const double scale =
        unit != nullptr && unit->is_string() ? NanosecondsPer(unit->get<std::string>()) : 0.0;
    if (scale == 0.0) {
      error = where + " (" + key + ") has no time_unit of ns, us, ms or s";
      return false;
    }
    std::size_t process = 0;
    if (!ProcessIndexOf(result, process)) {
      error = where + " (" + key + ") has a process_index that is not a count of 0 or more";
      return false;
    }
    entry.nanoseconds.push_back(realTime->get<double>() * scale);
    // Samples without an index come from process 0: the indices stay beside
    // the times once one sample has its own.
    if (process != 0 || !entry.processes.empty()) {
      entry.processes.resize(entry.nanoseconds.size() - 1, 0);
      entry.processes.push_back(process);
    }
    return true;
  }

  // Pads the process indices of entries whose last samples had none.
  void Finish() {
    for (model::MeasuredEntry& entry : run) {
      if (!entry.processes.empty()) {
        entry.processes.resize(entry.nanoseconds.size(), 0);
      }
    }
  }

 private:
  model::MeasuredEntry& EntryNamed(const std::string& key) {
    const auto found = indexByName.find(key);
    if (found != indexByName.end()) {
      return run[found->second];
    }
    indexByName.emplace(key, run.size());
    run.push_back({key, {}});
    return run.back();
  }

  model::MeasuredRun& run;
  std::unordered_map<std::string, std::size_t> indexByName;
};

}  // namespace

bool ParseResults(const std::string& text, const std::string& path, model::MeasuredRun& run,
                  std::string& error) {
  run.clear();
  const auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    run.clear();
    return false;
  };
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    return fail("is empty, not a results file");
  }
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& parseError) {
    // nlohmann counts the byte after the last as the end of the input.
    if (parseError.byte > text.size()) {
      return fail("is cut short: the JSON ends after " + std::to_string(text.size()) +
                  " bytes, before it is complete");
    }
    return fail("is not JSON: " + ParseErrorText(parseError.what()));
  } catch (const json::exception& otherError) {
    return fail("is not JSON: " + ParseErrorText(otherError.what()));
  }
  const json* results = document.is_object() ? Member(document, "benchmarks") : nullptr;
  if (results == nullptr || !results->is_array()) {
    return fail("is not a results file: it has no \"benchmarks\" array");
  }
  Collector collector(run);
  std::string what;
  for (std::size_t index = 0; index < results->size(); ++index) {
    if (!collector.Add((*results)[index], index, what)) {
      return fail("is not a results file: " + what);
    }
  }
  collector.Finish();
  return true;
}

bool ReadResults(const std::string& path, model::MeasuredRun& run, std::string& error) {
  run.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened: " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return ParseResults(text.str(), path, run, error);
}

}  // namespace report
}  // namespace zorvik
