// Per-process medians, order-statistic intervals, within-process ratios and
// the spread between processes.
#include "model/process_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "model/statistics.h"

namespace zorvik {
namespace model {

// Reduces samples to figures per process, so that processes rather than samples are what gets
// counted. SamplesByProcess groups an entry's times by process index; the medians, counts and
// spreads are taken from those groups, and MedianInterval puts an interval round the medians.
// Ratios match two entries by process index, so an index must mean the same process in both.
// JoinProcesses keeps that true when runs are merged, by shifting each run's indices past those of
// the runs before it.
MeasuredEntry MeasuredOf(const EntryResult& result) {
  MeasuredEntry entry;
  entry.nanoseconds = PerCallNanoseconds(result);
  entry.processes = result.sampleProcesses;
  return entry;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The map is ordered, which is what gives PerProcessMedians its ascending processes. A sample
// beyond the end of the index list counts as process 0.
std::map<std::size_t, std::vector<double>> SamplesByProcess(const MeasuredEntry& entry) {
  std::map<std::size_t, std::vector<double>> byProcess;
  for (std::size_t i = 0; i < entry.nanoseconds.size(); ++i) {
    const std::size_t process = i < entry.processes.size() ? entry.processes[i] : 0;
    byProcess[process].push_back(entry.nanoseconds[i]);
  }
  return byProcess;
}

// P(Binomial(n, 1/2) = i), through logarithms so that large n cannot
// underflow 2^-n.
double HalfBinomial(std::size_t n, std::size_t i) {
  const auto dn = static_cast<double>(n);
  const auto di = static_cast<double>(i);
  return std::exp(std::lgamma(dn + 1.0) - std::lgamma(di + 1.0) - std::lgamma(dn - di + 1.0) -
                  dn * std::log(2.0));
}

// The process count of a run: one past its largest index, 1 without indices.
std::size_t ProcessesOf(const MeasuredRun& run) {
  std::size_t count = 1;
  for (const MeasuredEntry& entry : run) {
    for (const std::size_t process : entry.processes) {
      count = std::max(count, process + 1);
    }
  }
  return count;
}

}  // namespace

ProcessMedians PerProcessMedians(const MeasuredEntry& entry) {
  ProcessMedians result;
  for (auto& [process, samples] : SamplesByProcess(entry)) {
    result.processes.push_back(process);
    result.medians.push_back(Summarize(std::move(samples)).median);
  }
  return result;
}

std::size_t ProcessCount(const MeasuredEntry& entry) { return SamplesByProcess(entry).size(); }

OrderStatisticInterval MedianInterval(std::vector<double> values, double confidence) {
  // NaN has to be ruled out before sorting, since it breaks the ordering that std::sort requires.
  if (values.empty() ||
      std::any_of(values.begin(), values.end(), [](double x) { return std::isnan(x); })) {
    return {kNaN, kNaN, kNaN};
  }
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // below: P(Binomial(n, 1/2) < k) for the k tried.
  double below = HalfBinomial(n, 0);
  std::size_t k = 1;
  // Each step moves both ends inwards by one value while the coverage allows it. For 10 values at
  // 0.95, k = 2 covers 1 - 2 * 11/1024 = 0.979 and is taken, while k = 3 would cover 1 - 2 *
  // 56/1024 = 0.891, so the interval runs from the 2nd to the 9th value. The bound on k keeps the
  // ends from crossing.
  while (k + 1 <= (n + 1) / 2) {
    const double nextBelow = below + HalfBinomial(n, k);
    if (1.0 - 2.0 * nextBelow < confidence) {
      break;
    }
    below = nextBelow;
    ++k;
  }
  // With one value the interval is that point and `below` is 1/2, so the coverage is 0; the
  // maximum keeps rounding from making it negative.
  return {values[k - 1], values[n - k], std::max(0.0, 1.0 - 2.0 * below)};
}

ProcessFigure FigureOverProcesses(const MeasuredEntry& entry, double confidence) {
  const ProcessMedians medians = PerProcessMedians(entry);
  ProcessFigure figure{medians.medians.size(), Summarize(medians.medians).median, {}};
  figure.interval = MedianInterval(medians.medians, confidence);
  return figure;
}

std::vector<double> PerProcessRatios(const MeasuredEntry& entry, const MeasuredEntry& baseline) {
  const ProcessMedians ofEntry = PerProcessMedians(entry);
  const ProcessMedians ofBaseline = PerProcessMedians(baseline);
  std::unordered_map<std::size_t, double> baselineMedian;
  for (std::size_t i = 0; i < ofBaseline.processes.size(); ++i) {
    baselineMedian.emplace(ofBaseline.processes[i], ofBaseline.medians[i]);
  }
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ofEntry.processes.size(); ++i) {
    const auto found = baselineMedian.find(ofEntry.processes[i]);
    // Only a baseline of 0 is left out. A process that runs both entries at half speed, 60 and 40
    // instead of 30 and 20, still gives 1.5.
    if (found != baselineMedian.end() && found->second != 0.0) {
      ratios.push_back(ofEntry.medians[i] / found->second);
    }
  }
  return ratios;
}

double SmallestTwoSidedP(std::size_t m, std::size_t n) {
  if (m == 0 || n == 0) {
    return 1.0;
  }
  double arrangements = 1.0;  // (m + n) choose m
  for (std::size_t i = 1; i <= m; ++i) {
    // Multiplying before dividing keeps each step a whole binomial coefficient: for 3 against 3 it
    // goes 4, 10, 20, and p is 2/20 = 0.1. It is a double because the count soon outgrows an
    // integer.
    arrangements = arrangements * static_cast<double>(n + i) / static_cast<double>(i);
  }
  return std::min(1.0, 2.0 / arrangements);
}

ProcessSpread SpreadOf(const MeasuredEntry& entry) {
  ProcessSpread spread{kNaN, kNaN, false};
  std::vector<double> medians;
  std::vector<double> shares;
  for (auto& [process, samples] : SamplesByProcess(entry)) {
    const Statistics statistics = Summarize(std::move(samples));
    medians.push_back(statistics.median);
    // A median of 0 cannot be divided by, so such a process gives no share, though its median
    // still counts for maxOverMin.
    if (statistics.median > 0.0) {
      shares.push_back(statistics.medianAbsoluteDeviation / statistics.median);
    }
  }
  spread.withinShare = Summarize(shares).median;
  if (medians.size() >= 2) {
    const auto [lowest, highest] = std::minmax_element(medians.begin(), medians.end());
    spread.maxOverMin = *lowest > 0.0 ? *highest / *lowest : kNaN;
    // Medians of 100 and 120 stand 0.2 apart: with a share of 0.02 within processes that exceeds
    // both 0.06 and 0.05, with a share of 0.08 it falls short of 0.24. A NaN on either side leaves
    // the flag false.
    spread.dwarfsWithin = spread.maxOverMin - 1.0 > kDwarfingFactor * spread.withinShare &&
                          spread.maxOverMin - 1.0 > kNoticeableProcessSpread;
  }
  return spread;
}

MeasuredRun JoinProcesses(const std::vector<MeasuredRun>& runs) {
  MeasuredRun joined;
  std::unordered_map<std::string, std::size_t> indexByName;
  std::size_t offset = 0;
  for (const MeasuredRun& run : runs) {
    for (const MeasuredEntry& entry : run) {
      // The index stored for a new name is the place that push_back fills next. Indices are kept
      // rather than pointers because growth may move the entries, and `into` is taken after the
      // push for the same reason.
      const auto [found, inserted] = indexByName.emplace(entry.name, joined.size());
      if (inserted) {
        joined.push_back({entry.name, {}, {}});
      }
      MeasuredEntry& into = joined[found->second];
      // An entry that failed, or held only a median, in one file does so in all.
      into.failed = into.failed || entry.failed;
      into.medianOnly = into.medianOnly || entry.medianOnly;
      // Joined samples always carry their process, even those of one process.
      into.processes.resize(into.nanoseconds.size(), 0);
      for (std::size_t i = 0; i < entry.nanoseconds.size(); ++i) {
        into.nanoseconds.push_back(entry.nanoseconds[i]);
        into.processes.push_back(offset + (i < entry.processes.size() ? entry.processes[i] : 0));
      }
      into.instructions.insert(into.instructions.end(), entry.instructions.begin(),
                               entry.instructions.end());
    }
    // The offset moves only after all of the run's entries, so entries measured in one process
    // keep a common index. After a run of processes 0 to 2, the next run's process 0 becomes 3.
    offset += ProcessesOf(run);
  }
  return joined;
}

}  // namespace model
}  // namespace zorvik
