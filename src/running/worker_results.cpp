// The worker's results as text: a header, the run's two clock figures, then
// per entry its name and every field of its result in declaration order.
// Numbers are decimal; a double is its bit pattern, so that every value,
// NaN and -0 included, comes back as it was; a text is its length and its
// bytes, since a name or a failure may hold any character; an optional is a
// presence flag before its value.
#include "running/worker_results.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <locale>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zorvik/defaults.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

namespace {

constexpr const char* kHeader = "zorvik-worker-results 4";
// The last line, so that a text cut short is told from a whole one.
constexpr const char* kEnd = "end";
// Bounds on what a count may claim, so that a damaged text cannot make the
// reader allocate without end.
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 24;
constexpr std::uint64_t kMostItems = std::uint64_t{1} << 28;

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}

  void Number(std::uint64_t value) { out_ << value << ' '; }
  void Flag(bool value) { Number(value ? 1 : 0); }
  void Real(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Number(bits);
  }
  void Text(const std::string& text) { out_ << text.size() << ':' << text << '\n'; }
  template <typename Value, typename Write>
  void Optional(const std::optional<Value>& value, Write write) {
    Flag(value.has_value());
    if (value) {
      write(*value);
    }
  }
  template <typename Item, typename Write>
  void List(const std::vector<Item>& items, Write write) {
    Number(items.size());
    for (const Item& item : items) {
      write(item);
    }
  }
  void Pair(const std::pair<double, double>& pair) {
    Real(pair.first);
    Real(pair.second);
  }

  void State(EntryState state) { Number(static_cast<std::uint64_t>(state)); }
  void Index(std::size_t index) { Number(index); }

  // True, as the reader's is for a whole text: Fields returns what it returns.
  bool User(const model::UserFigures& user) {
    const auto real = [this](double value) { Real(value); };
    Optional(user.bytesPerCall, real);
    Optional(user.itemsPerCall, real);
    Text(user.label);
    Number(user.counters.size());
    for (const auto& [name, series] : user.counters) {
      Text(name);
      Number(static_cast<std::uint64_t>(series.kind));
      List(series.values, real);
    }
    return true;
  }

 private:
  std::ostream& out_;
};

// Each read returns false once anything is missing or out of range, and the
// stream stays failed, so that a caller may read on and check once.
class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}

  bool Number(std::uint64_t& value) {
    // A sign would wrap round into a large number.
    in_ >> std::ws;
    if (in_.peek() == '-' || in_.peek() == '+') {
      in_.setstate(std::ios::failbit);
    }
    return static_cast<bool>(in_ >> value);
  }
  template <typename Whole>
  bool Bounded(Whole& value, std::uint64_t most) {
    std::uint64_t number = 0;
    if (!Number(number) || number > most) {
      in_.setstate(std::ios::failbit);
      return false;
    }
    value = static_cast<Whole>(number);
    return true;
  }
  bool Flag(bool& value) {
    std::uint64_t number = 0;
    if (!Bounded(number, 1)) {
      return false;
    }
    value = number == 1;
    return true;
  }
  bool Real(double& value) {
    std::uint64_t bits = 0;
    if (!Number(bits)) {
      return false;
    }
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  bool Text(std::string& text) {
    std::size_t size = 0;
    char colon = 0;
    if (!Bounded(size, kMostBytes) || !in_.get(colon) || colon != ':') {
      in_.setstate(std::ios::failbit);
      return false;
    }
    text.assign(size, '\0');
    return static_cast<bool>(in_.read(text.data(), static_cast<std::streamsize>(size)));
  }
  template <typename Value, typename Read>
  bool Optional(std::optional<Value>& value, Read read) {
    bool present = false;
    value.reset();
    if (!Flag(present) || !present) {
      return static_cast<bool>(in_);
    }
    Value value_read{};
    if (!read(value_read)) {
      return false;
    }
    value = value_read;
    return true;
  }
  // The items are added as they are read, so that a count the text does not
  // hold never allocates.
  template <typename Item, typename Read>
  bool List(std::vector<Item>& items, Read read) {
    std::size_t size = 0;
    items.clear();
    if (!Bounded(size, kMostItems)) {
      return false;
    }
    for (std::size_t index = 0; index < size; ++index) {
      Item item{};
      if (!read(item)) {
        return false;
      }
      items.push_back(std::move(item));
    }
    return true;
  }
  bool Pair(std::pair<double, double>& pair) { return Real(pair.first) && Real(pair.second); }

  bool State(EntryState& state) {
    int number = 0;
    const bool read = Bounded(number, static_cast<std::uint64_t>(EntryState::Skipped));
    state = static_cast<EntryState>(number);
    return read;
  }
  bool Index(std::size_t& index) { return Bounded(index, kMostItems); }

  bool User(model::UserFigures& user) {
    const auto real = [this](double& value) { return Real(value); };
    Optional(user.bytesPerCall, real);
    Optional(user.itemsPerCall, real);
    Text(user.label);
    std::size_t counters = 0;
    Bounded(counters, kMostItems);
    user.counters.clear();
    for (std::size_t index = 0; index < counters && in_; ++index) {
      std::string name;
      model::CounterSeries series{};
      int kind = 0;
      Text(name);
      Bounded(kind, static_cast<std::uint64_t>(CounterKind::PerSample));
      series.kind = static_cast<CounterKind>(kind);
      List(series.values, real);
      user.counters[name] = std::move(series);
    }
    return static_cast<bool>(in_);
  }

 private:
  std::istream& in_;
};

// Every field of a result in declaration order, written or read by `format`:
// the one list of them, so that the writer and the reader cannot disagree.
template <class Format, class Result>
bool Fields(Format& format, Result& result) {
  const auto number = [&format](auto& value) { return format.Number(value); };
  const auto real = [&format](auto& value) { return format.Real(value); };
  const auto pair = [&format](auto& value) { return format.Pair(value); };
  const auto index = [&format](auto& value) { return format.Index(value); };
  format.State(result.state);
  format.Number(result.samples);
  format.Number(result.callsPerSample);
  format.List(result.sampleNanoseconds, number);
  format.List(result.sampleCpuNanoseconds, number);
  format.Flag(result.timeReported);
  format.Flag(result.cpuHoldsPauses);
  format.List(result.sampleProcesses, index);
  format.Number(result.wallNanoseconds);
  format.Number(result.baselineUnit);
  format.Optional(result.baselineRatio, real);
  format.Optional(result.perCallRatio, real);
  format.Optional(result.perCallRatioInterval, pair);
  format.Optional(result.medianRatio, real);
  format.Optional(result.medianRatioInterval, pair);
  format.Real(result.medianRatioConfidence);
  format.Optional(result.ratioSpread, real);
  format.Optional(result.slowRounds, real);
  format.List(result.sampleInstructions, number);
  format.Optional(result.firstSampleInstructions, number);
  format.Optional(result.loopInstructionsPerCall, real);
  format.Optional(result.loneCallNanoseconds, real);
  format.List(result.sampleL1Hits, number);
  format.List(result.sampleLlHits, number);
  format.List(result.sampleRamHits, number);
  format.List(result.sampleThreadInstructions, number);
  format.List(result.sampleInvoluntarySwitches, number);
  format.List(result.sampleVoluntarySwitches, number);
  format.List(result.sampleMigrations, number);
  format.Text(result.failure);
  format.Flag(result.skipped);
  return format.User(result.user);
}

// What makes an entry's figures impossible for a worker to have measured, or
// empty: a worker runs for no longer than its time bound, on at most 1024
// threads, and a sample makes at least one call and fewer than kAutoOps.
std::string OutOfRange(const WorkerEntry& entry) {
  constexpr double kMostNanoseconds = kDefaultProcessTimeoutSeconds * 1e9;
  constexpr double kMostCpuNanoseconds = 1024 * kMostNanoseconds;
  const model::EntryResult& result = entry.result;
  const auto past = [](const std::vector<std::uint64_t>& samples, double most) {
    return std::any_of(samples.begin(), samples.end(),
                       [most](std::uint64_t sample) { return static_cast<double>(sample) > most; });
  };
  if (!result.sampleNanoseconds.empty() &&
      (result.callsPerSample == 0 || result.callsPerSample == kAutoOps)) {
    return "calls per sample of " + std::to_string(result.callsPerSample);
  }
  if (past(result.sampleNanoseconds, kMostNanoseconds) ||
      static_cast<double>(result.wallNanoseconds) > kMostNanoseconds) {
    return "a sample longer than a worker may run";
  }
  if (past(result.sampleCpuNanoseconds, kMostCpuNanoseconds)) {
    return "a sample's CPU time longer than a worker may use";
  }
  if (!result.sampleCpuNanoseconds.empty() &&
      result.sampleCpuNanoseconds.size() != result.sampleNanoseconds.size()) {
    return "not one CPU time per sample";
  }
  return "";
}

}  // namespace

std::string WorkerResultsText(const model::RunResults& results) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  Writer writer(out);
  out << kHeader << '\n';
  writer.Real(results.callOverheadNs);
  writer.Real(results.clockStepNs);
  writer.Number(results.entries.size());
  out << '\n';
  for (const model::RunEntry& entry : results.entries) {
    writer.Text(entry.record->getShort());
    Fields(writer, *entry.result);
    out << '\n';
  }
  out << kEnd << '\n';
  return out.str();
}

bool ReadWorkerResults(const std::string& text, WorkerResults& results, std::string& error) {
  error.clear();
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  Reader reader(in);
  std::string header;
  std::size_t entries = 0;
  if (!std::getline(in, header) || header != kHeader || !reader.Real(results.callOverheadNs) ||
      !reader.Real(results.clockStepNs) || !reader.Bounded(entries, kMostItems)) {
    return false;
  }
  results.entries.clear();
  std::set<std::string> names;
  for (std::size_t index = 0; index < entries; ++index) {
    WorkerEntry entry;
    if (!reader.Text(entry.name) || !Fields(reader, entry.result)) {
      return false;
    }
    if (!names.insert(entry.name).second) {
      error = "a second entry " + entry.name;
    } else if (const std::string range = OutOfRange(entry); !range.empty()) {
      error = entry.name + " has " + range;
    }
    if (!error.empty()) {
      results.entries.clear();
      return false;
    }
    results.entries.push_back(std::move(entry));
  }
  std::string end;
  return in >> end && end == kEnd;
}

}  // namespace runner
}  // namespace zorvik
