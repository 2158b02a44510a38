// The fixture's throughput, counters and label, and their way into the entry's result.
#include <limits>
#include <stdexcept>

#include "measuring/sample_figures.h"
#include "model/run_keys.h"
#include "model/utf8.h"
#include "zorvik/fixture.h"

namespace zorvik {

// Gathers what a fixture says of its sample and turns it into per-entry series. The setters and
// Counter only store into the fixture's own figures, so a later call in the same sample overwrites
// throughput or label. RecordFigures then reads them with the sample's calls and time, scales each
// counter by its kind and appends one value per sample.
void TestFixture::SetBytesPerCall(std::uint64_t bytes) { figures.bytesPerCall = bytes; }

void TestFixture::SetItemsPerCall(std::uint64_t items) { figures.itemsPerCall = items; }

void TestFixture::SetLabel(const std::string& text) { figures.label = text; }

// The first use fixes a counter's kind and starts it at 0. Later uses return the same stored value
// for the body to change, and skip the name checks.
double& TestFixture::Counter(const std::string& name, CounterKind kind) {
  const auto found = figures.counters.find(name);
  if (found != figures.counters.end()) {
    if (found->second.kind != kind) {
      throw std::invalid_argument("zorvik: the counter \"" + name +
                                  "\" was first used with another kind");
    }
    return found->second.value;
  }
  if (name.empty() || model::IsRunKey(name)) {
    throw std::invalid_argument("zorvik: \"" + name +
                                "\" cannot name a counter: the JSON writes a figure of its own "
                                "under it");
  }
  // The outputs show a counter's name as it is, so it may hold nothing that
  // a terminal or a reader of the files would act on. The failure line
  // escapes the name.
  if (!model::IsPrintableText(name)) {
    throw std::invalid_argument("zorvik: \"" + name +
                                "\" cannot name a counter: it holds a control character or bytes "
                                "that are not UTF-8");
  }
  return figures.counters.emplace(name, detail::CounterValue{kind, 0.0}).first->second.value;
}

namespace measuring {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void RecordFigures(model::UserFigures& figures, const detail::SampleFigures& sample,
                   std::uint64_t calls, std::uint64_t nanoseconds, std::size_t samplesBefore) {
  // A figure this sample left unset keeps the value of an earlier sample.
  if (sample.bytesPerCall) {
    figures.bytesPerCall = static_cast<double>(*sample.bytesPerCall);
  }
  if (sample.itemsPerCall) {
    figures.itemsPerCall = static_cast<double>(*sample.itemsPerCall);
  }
  if (sample.label) {
    figures.label = *sample.label;
  }
  for (const auto& counter : sample.counters) {
    figures.counters.try_emplace(counter.first, model::CounterSeries{counter.second.kind, {}});
  }
  // Walks the entry's counters, not the sample's, so that one this sample skipped still gets its
  // NaN.
  for (auto& series : figures.counters) {
    const auto given = sample.counters.find(series.first);
    double value = kNoValue;
    if (given != sample.counters.end()) {
      const double sum = given->second.value;
      switch (given->second.kind) {
        case CounterKind::PerCall:
          value = sum / static_cast<double>(calls);
          break;
        case CounterKind::PerSecond:
          // A sum of 500 in 2,000,000 ns gives 250,000 per second.
          value = sum * 1e9 / static_cast<double>(nanoseconds);
          break;
        case CounterKind::PerSample:
          value = sum;
          break;
      }
    }
    // Keeps a value's position equal to its sample's index: a counter first used after three
    // samples gets three NaN, then its value at index 3.
    series.second.values.resize(samplesBefore, kNoValue);
    series.second.values.push_back(value);
  }
}

}  // namespace measuring
}  // namespace zorvik
