// The page's charts, each an inline <svg> drawn by zorvik.
#ifndef ZORVIK_SRC_REPORTING_SVG_CHART_H
#define ZORVIK_SRC_REPORTING_SVG_CHART_H

#include <set>
#include <string>
#include <vector>

#include "model/entry_figures.h"
#include "reporting/chart_data.h"

namespace zorvik {
namespace report {

// Why an entry has no time per call to show ("failed: ...", "skipped: ...",
// "not run", ...), or empty when it has one.
[[nodiscard]] std::string WhyNoTime(const model::EntryFigures& figures);

// The baselines among `entries` that benchmarks compare with: each group's
// first, and in a family the first of each list of values.
[[nodiscard]] std::set<const model::EntryFigures*> ReferenceBaselines(
    const std::vector<const model::EntryFigures*>& entries);

// One group's entries, in run order: a row each with its samples' spread per
// call (a box from quartile to quartile, whiskers to the fastest and slowest
// sample, the median and the best marked) on one TimeAxis for the group,
// a mark for its warnings, and its per-call ratio to its baseline as a bar
// from 1 on a logarithmic axis, its value written beside it; each baseline
// that benchmarks compare with is labelled. An entry without a time says why
// on its row.
[[nodiscard]] std::string GroupChart(const std::vector<const model::EntryFigures*>& entries);

// One group's counted entries, in run order: a bar each of its instructions
// per call and, counted with the cache simulation, one of its estimated cycles
// per call, on one linear axis from 0; an entry without counts says why.
[[nodiscard]] std::string CountChart(const std::vector<const model::EntryFigures*>& entries);

// A family's times per call against N on log-log axes: a point per value of N
// and the fitted curve, drawn and named.
[[nodiscard]] std::string FamilyChart(const FamilySeries& family);

// Each entry's change from the earlier run's median to this run's, as a bar
// either side of no change on a logarithmic axis of the ratio of medians (so
// that halving and doubling look alike), with its p-value and verdict.
[[nodiscard]] std::string ComparisonChart(const std::vector<ComparedEntry>& entries);

// An entry's figure run after run, the commits along x: the interval as a
// band, the medians as a line with a point per run whose <title> names the
// commit, the figure and the interval, each segment's level between change
// points, and each change point marked where its new level starts, coloured
// by its direction and labelled with its size.
[[nodiscard]] std::string HistoryChart(const EntryHistory& history);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_SVG_CHART_H
