// The worker's results as text: a header, then per entry its state, calls per
// sample, samples and the two texts, each text as its length and its bytes,
// since a name or a failure may hold any character.
#include "running/worker_results.h"

#include <cstdint>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>

namespace zorvik {
namespace runner {

namespace {

constexpr const char* kHeader = "zorvik-worker-results 1";
// The last line, so that a text cut short is told from a whole one.
constexpr const char* kEnd = "end";

void WriteText(std::ostream& out, const std::string& text) {
  out << text.size() << ':' << text << '\n';
}

bool ReadText(std::istream& in, std::string& text) {
  std::size_t size = 0;
  char colon = 0;
  if (!(in >> size) || !in.get(colon) || colon != ':' || size > (std::size_t{1} << 24)) {
    return false;
  }
  text.assign(size, '\0');
  return static_cast<bool>(in.read(text.data(), static_cast<std::streamsize>(size)));
}

}  // namespace

std::string WorkerResultsText(const model::RunResults& results) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(std::numeric_limits<double>::max_digits10);
  out << kHeader << '\n'
      << results.callOverheadNs << ' ' << results.clockStepNs << ' ' << results.entries.size()
      << '\n';
  for (const model::RunEntry& entry : results.entries) {
    const model::EntryResult& result = *entry.result;
    WriteText(out, entry.record->getShort());
    out << static_cast<int>(result.state) << ' ' << result.callsPerSample << ' '
        << result.sampleNanoseconds.size();
    for (const std::uint64_t sample : result.sampleNanoseconds) {
      out << ' ' << sample;
    }
    // The CPU times beside them, when every sample has one.
    const bool cpu = result.sampleCpuNanoseconds.size() == result.sampleNanoseconds.size();
    out << ' ' << (cpu ? 1 : 0) << ' ' << (result.timeReported ? 1 : 0);
    if (cpu) {
      for (const std::uint64_t sample : result.sampleCpuNanoseconds) {
        out << ' ' << sample;
      }
    }
    out << '\n';
    WriteText(out, result.failure);
  }
  out << kEnd << '\n';
  return out.str();
}

bool ReadWorkerResults(const std::string& text, WorkerResults& results) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  std::string header;
  std::size_t entries = 0;
  if (!std::getline(in, header) || header != kHeader ||
      !(in >> results.callOverheadNs >> results.clockStepNs >> entries)) {
    return false;
  }
  results.entries.clear();
  for (std::size_t index = 0; index < entries; ++index) {
    WorkerEntry entry;
    model::EntryResult& result = entry.result;
    int state = 0;
    std::size_t samples = 0;
    if (!ReadText(in, entry.name) || !(in >> state >> result.callsPerSample >> samples) ||
        state < static_cast<int>(EntryState::NotRun) ||
        state > static_cast<int>(EntryState::Skipped) || samples > (std::size_t{1} << 28)) {
      return false;
    }
    result.state = static_cast<EntryState>(state);
    result.sampleNanoseconds.resize(samples);
    for (std::uint64_t& sample : result.sampleNanoseconds) {
      if (!(in >> sample)) {
        return false;
      }
    }
    int cpu = 0;
    int reported = 0;
    if (!(in >> cpu >> reported) || cpu < 0 || cpu > 1 || reported < 0 || reported > 1) {
      return false;
    }
    result.timeReported = reported == 1;
    if (cpu == 1) {
      result.sampleCpuNanoseconds.resize(samples);
      for (std::uint64_t& sample : result.sampleCpuNanoseconds) {
        if (!(in >> sample)) {
          return false;
        }
      }
    }
    if (!ReadText(in, result.failure)) {
      return false;
    }
    results.entries.push_back(std::move(entry));
  }
  std::string end;
  return in >> end && end == kEnd;
}

}  // namespace runner
}  // namespace zorvik
