// Figures over fresh processes: each process's median, their median, an
// interval from the spread between processes, and ratios taken within each.
#ifndef ZORVIK_SRC_MODEL_PROCESS_STATISTICS_H
#define ZORVIK_SRC_MODEL_PROCESS_STATISTICS_H

#include <cstddef>
#include <vector>

#include "model/entry_result.h"
#include "model/measured_run.h"

namespace zorvik {
namespace model {

// An entry's samples grouped by process: the process indices in ascending
// order and, beside them, the median per call of that process's samples.
struct ProcessMedians {
  std::vector<std::size_t> processes;
  std::vector<double> medians;
};

// An entry's times per call, with the processes they came from.
[[nodiscard]] MeasuredEntry MeasuredOf(const EntryResult& result);

// Samples without process indices all come from one process, index 0.
[[nodiscard]] ProcessMedians PerProcessMedians(const MeasuredEntry& entry);

// A distribution-free interval for the median of the distribution that the
// values are drawn from: the order statistics [x(k), x(n+1-k)] with the
// largest k whose coverage, 1 - 2 P(Binomial(n, 1/2) < k), is still at least
// the one asked for. Below 6 values even [min, max] covers less than 95 %
// (5 values: 93.75 %); the interval is then [min, max] with the coverage it
// has, which `coverage` states. Every figure NaN for no values or a NaN
// among them.
struct OrderStatisticInterval {
  double lower;
  double upper;
  // The probability that the interval holds the median, exactly.
  double coverage;
};
[[nodiscard]] OrderStatisticInterval MedianInterval(std::vector<double> values, double confidence);

// An entry's figure when it ran in several processes: the median over
// processes of each one's median per call, with the interval above. With
// one process it is that process's median, and the interval is the point.
struct ProcessFigure {
  std::size_t processes;
  double median;
  OrderStatisticInterval interval;
};
[[nodiscard]] ProcessFigure FigureOverProcesses(const MeasuredEntry& entry, double confidence);

// entry / baseline within each process that measured both, by their medians,
// in ascending order of process; a process where the baseline's median is 0
// gives none. The ratios combine as FigureOverProcesses' do, so that a
// process's own offset, shared by both entries, cancels before combining.
[[nodiscard]] std::vector<double> PerProcessRatios(const MeasuredEntry& entry,
                                                   const MeasuredEntry& baseline);

// The smallest two-sided p-value that the exact U test can give for samples
// of m and n values: 2 / C(m + n, m), at most 1. With 5 against 5 it is
// 0.0079, with 3 against 3 0.1, so no alpha of 0.05 can be reached there.
[[nodiscard]] double SmallestTwoSidedP(std::size_t m, std::size_t n);

// How far an entry's processes stand apart, against how far one process's
// samples spread.
struct ProcessSpread {
  // The largest per-process median over the smallest; NaN below 2 processes.
  double maxOverMin;
  // The median over processes of each one's median absolute deviation over
  // its median: the noise within a process, as a share.
  double withinShare;
  // Whether maxOverMin - 1 exceeds kDwarfingFactor times withinShare, and
  // kNoticeableProcessSpread too: the process, not the sample, is then what a
  // comparison must count.
  bool dwarfsWithin;
};
constexpr double kDwarfingFactor = 3.0;
// A quiet body's samples spread so little that its processes stand several
// times further apart at a per cent or two; below this share, a process's
// offset moves a figure less than runs on one host move anyway.
constexpr double kNoticeableProcessSpread = 0.05;
[[nodiscard]] ProcessSpread SpreadOf(const MeasuredEntry& entry);

// The runs, each of its own processes, as one run of them all: the second
// run's process indices follow the first's, and so on. An entry takes the
// place of its first appearance; a run without process indices is one process.
[[nodiscard]] MeasuredRun JoinProcesses(const std::vector<MeasuredRun>& runs);

// The number of distinct processes among an entry's samples; 0 without samples.
[[nodiscard]] std::size_t ProcessCount(const MeasuredEntry& entry);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_PROCESS_STATISTICS_H
