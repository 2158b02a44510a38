// What the fixtures of an entry's samples told beside the time.
#ifndef ZORVIK_SRC_MODEL_USER_FIGURES_H
#define ZORVIK_SRC_MODEL_USER_FIGURES_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/statistics.h"
#include "zorvik/counters.h"

namespace zorvik {
namespace model {

struct CounterSeries {
  CounterKind kind = CounterKind::PerCall;
  // One value per sample in the kind's unit (per call, per second or per
  // sample); NaN for a sample whose fixture did not use the counter.
  std::vector<double> values;
};

struct UserFigures {
  std::optional<double> bytesPerCall;
  std::optional<double> itemsPerCall;
  std::string label;
  std::map<std::string, CounterSeries> counters;
};

struct EntryResult;

// The figures of the runs made of the entry's samples in `runs` equal shares of
// consecutive samples, as the JSON writes its iteration runs: for each key
// ("bytes_per_second", "items_per_second" and the counters' names) one value
// per run, a counter's the mean over the run's samples, a throughput the
// handled amount over the run's mean time per call. Empty without such figures.
[[nodiscard]] std::map<std::string, std::vector<double>> FiguresOfRuns(const EntryResult& result,
                                                                       std::size_t runs);

// One statistic (&Statistics::mean, ...) of each key's values over the runs,
// as Google Benchmark aggregates its counters over its repetitions.
[[nodiscard]] std::map<std::string, double> Aggregated(
    const std::map<std::string, std::vector<double>>& figures, double Statistics::*statistic);

// The same for the entry's best sample (the first of its shortest).
[[nodiscard]] std::map<std::string, double> FiguresOfBest(const EntryResult& result);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_USER_FIGURES_H
