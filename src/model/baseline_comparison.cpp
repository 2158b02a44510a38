// The ratios of a benchmark to its baseline: one after another, in rounds,
// and over processes.
#include "model/baseline_comparison.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/paired_ratio.h"
#include "model/process_statistics.h"
#include "model/ratio_interval.h"
#include "model/statistics.h"

namespace zorvik {
namespace model {

// Leaves `result` as it was unless both medians are above 0, which also keeps the divisions
// finite. The spread adds the two relative deviations: medians of 100 and 150 with deviations of 2
// and 6 give a ratio of 1.5 and a spread of 0.02 + 0.04 = 0.06.
void CompareMedians(const std::vector<double>& baseline, const std::vector<double>& benchmark,
                    EntryResult& result) {
  const Statistics base = Summarize(baseline);
  const Statistics bench = Summarize(benchmark);
  if (base.median > 0.0 && bench.median > 0.0) {
    result.medianRatio = bench.median / base.median;
    result.ratioSpread =
        base.medianAbsoluteDeviation / base.median + bench.medianAbsoluteDeviation / bench.median;
  }
}

void CompareOneAfterAnother(const EntryResult& baseline, EntryResult& benchmark, bool callsChosen) {
  const double samples =
      static_cast<double>(BestMicroseconds(benchmark)) / static_cast<double>(baseline.baselineUnit);
  // Turns a ratio of whole samples into one of calls: a sample ratio of 3, with 1000 baseline
  // calls against 500, gives 3 * 2 = 6 per call.
  const double calls =
      static_cast<double>(baseline.callsPerSample) / static_cast<double>(benchmark.callsPerSample);
  benchmark.perCallRatio = samples * calls;
  benchmark.baselineRatio = callsChosen ? samples * calls : samples;
  CompareMedians(PerCallNanoseconds(baseline), PerCallNanoseconds(benchmark), benchmark);
}

void CompareInRounds(EntryResult& baseline, EntryResult& benchmark, std::uint64_t seed) {
  std::vector<double> baseTimes = PerCallNanoseconds(baseline);
  std::vector<double> times = PerCallNanoseconds(benchmark);
  const std::size_t rounds = std::min(baseTimes.size(), times.size());
  const auto noteSlowRounds = [rounds](EntryResult& early, const std::vector<double>& other) {
    const double slowdown = SlowdownOverRounds(other, rounds);
    // An infinite or NaN slowdown is dropped, and of several comparisons of one entry the greatest
    // slowdown stays.
    if (std::isfinite(slowdown) && (!early.slowRounds || slowdown > *early.slowRounds)) {
      early.slowRounds = slowdown;
    }
  };
  // Must come before the resize below, which cuts off the rounds that only the longer-running side
  // took. With equal counts neither side left early, and nothing is noted.
  if (times.size() < baseTimes.size()) {
    noteSlowRounds(benchmark, baseTimes);
  } else if (baseTimes.size() < times.size()) {
    noteSlowRounds(baseline, times);
  }
  // Cut to the shared rounds, so that index i means the same round on both sides.
  baseTimes.resize(rounds);
  times.resize(rounds);
  const RatioInterval interval = BestRatioInterval(baseTimes, times, seed);
  benchmark.perCallRatio = interval.ratio;
  benchmark.baselineRatio = interval.ratio;
  benchmark.perCallRatioInterval = std::make_pair(interval.low, interval.high);
  CompareMedians(baseTimes, times, benchmark);
  const PairedRatio paired = MedianPairedRatio(baseTimes, times);
  // With no usable pair, the ratio from CompareMedians stands. Otherwise the paired one replaces
  // it, while `ratioSpread` stays.
  if (paired.rounds != 0) {
    benchmark.medianRatio = paired.ratio;
    benchmark.medianRatioInterval = std::make_pair(paired.low, paired.high);
    benchmark.medianRatioConfidence = paired.confidence;
  }
}

void CompareOverProcesses(const EntryResult& baseline, EntryResult& benchmark) {
  std::vector<double> ratios = PerProcessRatios(MeasuredOf(benchmark), MeasuredOf(baseline));
  // Needs to run after the other comparisons, since it overwrites the median ratio they set. With
  // fewer than two ratios their figures stay.
  if (ratios.size() < 2) {
    return;
  }
  const OrderStatisticInterval interval = MedianInterval(ratios, 0.95);
  benchmark.medianRatio = Summarize(ratios).median;
  benchmark.medianRatioInterval = std::make_pair(interval.lower, interval.upper);
  benchmark.medianRatioConfidence = interval.coverage;
}

}  // namespace model
}  // namespace zorvik
