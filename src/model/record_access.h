// The library's own access to a record's plan and results.
#ifndef ZORVIK_SRC_MODEL_RECORD_ACCESS_H
#define ZORVIK_SRC_MODEL_RECORD_ACCESS_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/user_figures.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace model {

// What the registration asked for. Never changed by a run.
struct Plan {
  std::uint64_t samples = 0;  // 0: automatic sampling
  std::uint64_t ops = 0;
  // The values of a member of a parameterised family, one per list, the lists'
  // names and the family's name; all empty for any other entry.
  std::vector<std::int64_t> arguments;
  std::vector<std::string> argumentNames;
  std::string familyName;
  // How the declaring translation unit was built, as its declaration macro
  // saw it; empty for entries registered by a call.
  std::optional<bool> optimised;
  std::optional<bool> ndebug;
};

// What the latest run measured.
struct Results {
  EntryState state = EntryState::NotRun;
  // The samples count that getSamples shows: the plan's fixed count, or the
  // samples taken so far under automatic sampling.
  std::uint64_t samples = 0;
  // The calls per sample: the plan's, or the number that calibration chose.
  std::uint64_t ops = 0;
  std::uint64_t best = UINT64_MAX;
  std::uint64_t total = 0;
  std::uint64_t baselineUnit = 1;
  std::vector<std::uint64_t> sampleTimes;
  // Wall time of the collection, untimed work included.
  std::uint64_t wallMicroseconds = 0;
  // As the BASELINE line prints it, and per call, for a benchmark compared
  // with its group's baseline.
  std::optional<double> baselineRatio;
  std::optional<double> perCallRatio;
  // With samples taken in rounds: the bootstrap interval of perCallRatio.
  std::optional<std::pair<double, double>> perCallRatioInterval;
  // The median-based per-call ratio: in rounds the median of the rounds'
  // ratios, with its order-statistic interval and that interval's coverage;
  // otherwise the median time per call over the baseline's.
  std::optional<double> medianRatio;
  std::optional<std::pair<double, double>> medianRatioInterval;
  double medianRatioConfidence = 0.0;
  // How far the best-based and the median-based ratio may differ as noise:
  // the two entries' median absolute deviations over their medians, summed.
  std::optional<double> ratioSpread;
  // With samples taken in rounds, for an entry that left them before an entry
  // it was compared with: how much slower that entry ran in this one's rounds
  // than at its best (the largest such figure).
  std::optional<double> slowRounds;
  std::string failure;
  // Throughput, counters and label, as the fixtures gave them.
  UserFigures user;
};

}  // namespace model

namespace detail {

struct RecordAccess {
  [[nodiscard]] static const model::Plan& PlanOf(const BenchmarkInfo& info);
  [[nodiscard]] static model::Plan& PlanOf(BenchmarkInfo& info);
  [[nodiscard]] static model::Results& ResultsOf(BenchmarkInfo& info);
  [[nodiscard]] static const model::Results& ResultsOf(const BenchmarkInfo& info);
};

}  // namespace detail

namespace model {

[[nodiscard]] inline const Plan& PlanOf(const BenchmarkInfo& info) {
  return detail::RecordAccess::PlanOf(info);
}
[[nodiscard]] inline Results& ResultsOf(BenchmarkInfo& info) {
  return detail::RecordAccess::ResultsOf(info);
}
[[nodiscard]] inline const Results& ResultsOf(const BenchmarkInfo& info) {
  return detail::RecordAccess::ResultsOf(info);
}

// Back to the state of a record that has not run, the plan kept.
void ResetResults(BenchmarkInfo& info);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RECORD_ACCESS_H
