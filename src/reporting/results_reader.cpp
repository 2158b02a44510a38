// Reading saved results: the "benchmarks" array of zorvik's and Google
// Benchmark's JSON, one entry per run name.
#include "reporting/results_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

using nlohmann::json;

// Names and values quoted in an error line are cut to this many bytes, so a
// hostile file cannot make the line as long as itself.
constexpr std::size_t kQuotedBytes = 40;

// No time per call is this long (three thousand years); one above it is a
// broken file, and would overflow the sums and ratios made of it.
constexpr double kLongestNanoseconds = 1e20;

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

std::string Cut(const std::string& text) {
  return text.size() <= kQuotedBytes ? text : text.substr(0, kQuotedBytes) + "...";
}

// A value as an error line shows it: a number or a short string as written,
// anything larger by its kind, never the whole of it.
std::string Quoted(const json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Cut bytes that end inside a character are replaced, not copied.
    return json(Cut(text)).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  if (value.is_array()) {
    return "an array";
  }
  if (value.is_object()) {
    return "an object";
  }
  return value.dump();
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

// Stops the parse at the first run that is not a result.
struct NotAResult {
  std::string what;
};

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

  void Add(const json& result) {
    const std::string where = "benchmarks[" + std::to_string(index++) + "]";
    if (!result.is_object()) {
      throw NotAResult{where + " is not an object"};
    }
    const json* name = Member(result, "name");
    const json* runType = Member(result, "run_type");
    if (name == nullptr || !name->is_string()) {
      throw NotAResult{where + " has no \"name\" string"};
    }
    // Files written before run_type existed hold iteration runs only.
    if (runType != nullptr && !runType->is_string()) {
      throw NotAResult{where + " has a run_type that is not a string"};
    }
    const json* aggregateName = Member(result, "aggregate_name");
    const std::string kind = aggregateName != nullptr && aggregateName->is_string()
                                 ? aggregateName->get<std::string>()
                                 : std::string();
    if (runType != nullptr && *runType != "aggregate" && *runType != "iteration") {
      throw NotAResult{where + " has run_type " + Quoted(*runType) +
                       R"(, not "iteration" or "aggregate")"};
    }
    // An aggregate that does not say what it aggregates is one more run of
    // its entry, as Google Benchmark's own tools read it.
    const bool aggregate = runType != nullptr && *runType == "aggregate" && !kind.empty();
    const json* runName = Member(result, "run_name");
    // Names as the writers spell bytes that are not UTF-8, given back.
    std::string key =
        UnescapedBytes(runName != nullptr && runName->is_string() ? runName->get<std::string>()
                                                                  : name->get<std::string>());
    // A family's fitted curve and its rms are figures of the family, not
    // entries of their own.
    if (aggregate && (kind == "BigO" || kind == "RMS")) {
      return;
    }
    // Without a run name, an aggregate is named after its entry plus "_mean".
    if (aggregate && runName == nullptr && !kind.empty()) {
      const std::string suffix = "_" + kind;
      if (key.size() > suffix.size() &&
          key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        key.erase(key.size() - suffix.size());
      }
    }
    const std::string named = where + " (" + Cut(key) + ")";
    RefuseSecond(result, aggregate, kind, key, named);
    const std::size_t at = EntryNamed(key);
    const json* failed = Member(result, "error_occurred");
    if (failed != nullptr && failed->is_boolean() && failed->get<bool>()) {
      run[at].failed = true;
      return;
    }
    if (aggregate && kind != "median") {
      return;
    }
    if (!aggregate) {
      AddInstructions(result, named, run[at]);
    }
    const std::optional<double> nanoseconds = TimeOf(result, named, aggregate);
    if (!nanoseconds) {
      return;
    }
    if (aggregate) {
      medians[at] = *nanoseconds;
      return;
    }
    std::size_t process = 0;
    if (!ProcessIndexOf(result, process)) {
      throw NotAResult{named + " has a process_index that is not a count of 0 or more"};
    }
    model::MeasuredEntry& entry = run[at];
    entry.nanoseconds.push_back(*nanoseconds);
    // Samples without an index come from process 0: the indices stay beside
    // the times once one sample has its own.
    if (process != 0 || !entry.processes.empty()) {
      entry.processes.resize(entry.nanoseconds.size() - 1, 0);
      entry.processes.push_back(process);
    }
  }

  // Gives each entry of a file without iteration runs its median aggregate,
  // and pads the process indices of entries whose last samples had none.
  void Finish() {
    for (const auto& median : medians) {
      model::MeasuredEntry& entry = run[median.first];
      if (entry.nanoseconds.empty() && !entry.failed) {
        entry.nanoseconds.push_back(median.second);
        entry.medianOnly = true;
      }
    }
    for (model::MeasuredEntry& entry : run) {
      if (!entry.processes.empty()) {
        entry.processes.resize(entry.nanoseconds.size(), 0);
      }
    }
  }

 private:
  // An iteration run whose repetition index, or an aggregate whose kind, the
  // entry already has is a second entry of the same name, which no comparison
  // can tell from the first.
  void RefuseSecond(const json& result, bool aggregate, const std::string& kind,
                    const std::string& key, const std::string& named) {
    std::string part;
    if (aggregate) {
      part = "aggregate " + kind;
    } else {
      const json* repetition = Member(result, "repetition_index");
      if (repetition == nullptr || !repetition->is_number_integer()) {
        return;
      }
      part = "repetition " + repetition->dump();
      // Each process numbers its own repetitions.
      const json* process = Member(result, "process_index");
      if (process != nullptr && process->is_number_unsigned()) {
        part += " of process " + process->dump();
      }
    }
    if (!seen.emplace(key, part).second) {
      throw NotAResult{named + " is a second entry of that name (a second " + part +
                       "): two entries of one name cannot be told apart"};
    }
  }

  // An iteration run's "instructions" counter, its count per call.
  static void AddInstructions(const json& result, const std::string& named,
                              model::MeasuredEntry& entry) {
    const json* count = Member(result, "instructions");
    if (count == nullptr || count->is_null()) {
      return;
    }
    if (!count->is_number() || !(count->get<double>() >= 0.0) ||
        !std::isfinite(count->get<double>())) {
      throw NotAResult{named +
                       " has an instructions counter that is not a count: " + Quoted(*count)};
    }
    entry.instructions.push_back(count->get<double>());
  }

  // The run's time in nanoseconds per call; none for a time written as null,
  // as zorvik writes a time that is infinite or not a number.
  static std::optional<double> TimeOf(const json& result, const std::string& named,
                                      bool aggregate) {
    const json* realTime = Member(result, "real_time");
    if (realTime == nullptr || realTime->is_null()) {
      return std::nullopt;
    }
    if (!realTime->is_number() || !(realTime->get<double>() >= 0.0) ||
        !std::isfinite(realTime->get<double>())) {
      throw NotAResult{named + " has a real_time that is not a time: " + Quoted(*realTime)};
    }
    const json* unit = Member(result, "time_unit");
    const double scale =
        unit != nullptr && unit->is_string() ? NanosecondsPer(unit->get<std::string>()) : 0.0;
    if (scale == 0.0) {
      if (aggregate) {
        return std::nullopt;
      }
      throw NotAResult{named + " has no time_unit of ns, us, ms or s"};
    }
    // Zero is what the clock gives a body too fast for it.
    const double nanoseconds = realTime->get<double>() * scale;
    if (!(nanoseconds <= kLongestNanoseconds)) {
      throw NotAResult{named + " has a real_time of " + realTime->dump() + " " +
                       unit->get<std::string>() + ", too long to be a time per call"};
    }
    return nanoseconds;
  }

  std::size_t EntryNamed(const std::string& key) {
    const auto found = indexByName.find(key);
    if (found != indexByName.end()) {
      return found->second;
    }
    indexByName.emplace(key, run.size());
    run.push_back({key, {}});
    return run.size() - 1;
  }

  model::MeasuredRun& run;
  std::size_t index = 0;
  std::unordered_map<std::string, std::size_t> indexByName;
  std::set<std::pair<std::string, std::string>> seen;
  std::unordered_map<std::size_t, double> medians;
};

// Hands each run of the top level's "benchmarks" array to the collector as
// soon as it is parsed, then drops it, and drops everything else of the
// document, so a large file takes little more memory than its text.
class RunsOnly {
 public:
  RunsOnly(Collector& collector, ResultsMeasure& measure)
      : collector(collector), measure(measure) {}

  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::key:
        if (depth == 1) {
          topKey = parsed.get<std::string>();
          return topKey == "benchmarks";
        }
        if (depth == 2) {
          contextKey = parsed.get<std::string>();
        }
        return true;
      case json::parse_event_t::array_start:
        if (depth == 1) {
          inRuns = topKey == "benchmarks";
        }
        return true;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
      case json::parse_event_t::value:
        if (depth == 1 && event == json::parse_event_t::array_end) {
          inRuns = false;
        }
        if (depth == 2 && inRuns) {
          collector.Add(parsed);
          return false;
        }
        // The context is dropped but for what it says was measured: a cache
        // simulation's file holds the same instruction counts.
        if (depth == 2 && event == json::parse_event_t::value && topKey == "context" &&
            contextKey == "measure") {
          measure = parsed == "instructions" || parsed == "cache" ? ResultsMeasure::Instructions
                                                                  : ResultsMeasure::Time;
        }
        return true;
      case json::parse_event_t::object_start:
        return true;
    }
    return true;
  }

 private:
  Collector& collector;
  ResultsMeasure& measure;
  std::string topKey;
  std::string contextKey;
  bool inRuns = false;
};

}  // namespace

const char* MeasureText(ResultsMeasure measure) {
  return measure == ResultsMeasure::Instructions ? "instruction counts" : "times";
}

bool ParseResults(const std::string& text, const std::string& path, model::MeasuredRun& run,
                  std::string& error, ResultsMeasure* measure) {
  run.clear();
  ResultsMeasure measured = ResultsMeasure::Time;
  const auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    run.clear();
    return false;
  };
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    return fail("is empty, not a results file");
  }
  Collector collector(run);
  json document;
  try {
    document = json::parse(text, RunsOnly(collector, measured));
  } catch (const NotAResult& refused) {
    return fail("is not a results file: " + refused.what);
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
  collector.Finish();
  if (measure != nullptr) {
    *measure = measured;
  }
  return true;
}

bool ReadResults(const std::string& path, model::MeasuredRun& run, std::string& error,
                 ResultsMeasure* measure) {
  run.clear();
  // A pipe is read as it comes; a directory or a device would read as a
  // file of no sensible size, or never end.
  std::error_code statusError;
  const std::filesystem::file_type type = std::filesystem::status(path, statusError).type();
  if (type == std::filesystem::file_type::directory) {
    error = path + ": is a directory, not a results file";
    return false;
  }
  if (type == std::filesystem::file_type::character || type == std::filesystem::file_type::block ||
      type == std::filesystem::file_type::socket) {
    error = path + ": is a device, not a results file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened: " + std::strerror(errno);
    return false;
  }
  // Read into one string of the file's size, no second copy of the text; a
  // pipe, whose size is unknown, is read as it comes. A read that fails
  // midway may throw (a file that became a directory, memory that ran out).
  std::string text;
  try {
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size >= 0 && static_cast<std::uintmax_t>(size) > text.max_size()) {
      error = path + ": is too large to be read";
      return false;
    }
    if (size >= 0) {
      file.seekg(0, std::ios::beg);
      text.resize(static_cast<std::size_t>(size));
      file.read(&text[0], size);
    } else {
      file.clear();
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
  } catch (const std::exception&) {
    file.setstate(std::ios::badbit);
  }
  if (file.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return ParseResults(text, path, run, error, measure);
}

}  // namespace report
}  // namespace zorvik
