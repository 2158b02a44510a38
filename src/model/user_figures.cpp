// Throughput and counters of an entry's runs, from its samples.
#include "model/user_figures.h"

#include <algorithm>
#include <limits>

#include "model/entry_result.h"
#include "model/run_keys.h"

namespace zorvik {
namespace model {

namespace {

// Gives each throughput and counter of an entry one value per run, keyed by name, where a run is a
// range of consecutive samples. AddRun computes the values for one range: FiguresOfRuns calls it
// on ranges that together cover all samples, and FiguresOfBest on the fastest sample alone.
// Aggregated reduces each key's values to one chosen statistic.
constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();

// The mean of values[from, to) that are not NaN; NaN when none is.
double MeanOf(const std::vector<double>& values, std::size_t from, std::size_t to) {
  double sum = 0.0;
  std::size_t count = 0;
  // The second bound allows a counter with fewer values than there are samples; a run beyond its
  // end gets NaN, not 0.
  for (std::size_t at = from; at < to && at < values.size(); ++at) {
    // NaN is the one value unequal to itself, so this skips it.
    if (values[at] == values[at]) {
      sum += values[at];
      ++count;
    }
  }
  return count == 0 ? kNotGiven : sum / static_cast<double>(count);
}

// Every key's value over samples [from, to).
void AddRun(std::map<std::string, std::vector<double>>& figures, const EntryResult& result,
            std::size_t from, std::size_t to) {
  const UserFigures& user = result.user;
  const std::vector<std::uint64_t>& times = result.sampleNanoseconds;
  double nanoseconds = 0.0;
  // The range must be non-empty and lie within the samples, as nothing here checks it. Times are
  // summed before dividing, so longer samples weigh more: 100 calls per sample taking 1000 and
  // 3000 ns give 200 * 1e9 / 4000 = 5e7 calls per second.
  for (std::size_t at = from; at < to; ++at) {
    nanoseconds += static_cast<double>(times[at]);
  }
  // Calls per second over the run's mean sample.
  const double callsPerSecond = static_cast<double>(result.callsPerSample) *
                                static_cast<double>(to - from) * 1e9 / nanoseconds;
  if (user.bytesPerCall) {
    figures[KeyText(RunKey::BytesPerSecond)].push_back(*user.bytesPerCall * callsPerSecond);
  }
  if (user.itemsPerCall) {
    figures[KeyText(RunKey::ItemsPerSecond)].push_back(*user.itemsPerCall * callsPerSecond);
  }
  for (const auto& counter : user.counters) {
    figures[counter.first].push_back(MeanOf(counter.second.values, from, to));
  }
}

}  // namespace

std::map<std::string, std::vector<double>> FiguresOfRuns(const EntryResult& result,
                                                         std::size_t runs) {
  std::map<std::string, std::vector<double>> figures;
  const std::size_t samples = result.sampleNanoseconds.size();
  // With no more runs than samples, each run gets at least one; no samples means no runs and an
  // empty map.
  runs = std::min(runs, samples);
  for (std::size_t index = 0; index < runs; ++index) {
    // Each run starts where the previous one ends, so no sample is lost or used twice: 10 samples
    // in 3 runs split into [0, 3), [3, 6) and [6, 10).
    AddRun(figures, result, index * samples / runs, (index + 1) * samples / runs);
  }
  return figures;
}

std::map<std::string, double> Aggregated(const std::map<std::string, std::vector<double>>& figures,
                                         double Statistics::*statistic) {
  std::map<std::string, double> aggregate;
  for (const auto& figure : figures) {
    // A single NaN run makes the key's aggregate NaN, because Summarize does not skip NaN as
    // MeanOf does.
    aggregate[figure.first] = Summarize(figure.second).*statistic;
  }
  return aggregate;
}

std::map<std::string, double> FiguresOfBest(const EntryResult& result) {
  const std::vector<std::uint64_t>& times = result.sampleNanoseconds;
  std::map<std::string, double> best;
  if (times.empty()) {
    return best;
  }
  // Among equally fast samples the first is taken.
  const auto at =
      static_cast<std::size_t>(std::min_element(times.begin(), times.end()) - times.begin());
  std::map<std::string, std::vector<double>> figures;
  AddRun(figures, result, at, at + 1);
  for (const auto& figure : figures) {
    best[figure.first] = figure.second.front();
  }
  return best;
}

}  // namespace model
}  // namespace zorvik
