// The plain figures that the page's charts of parameterised families, of a
// comparison with an earlier run and of an entry's history are drawn from,
// for whoever has them to fill.
#ifndef ZORVIK_SRC_REPORTING_CHART_DATA_H
#define ZORVIK_SRC_REPORTING_CHART_DATA_H

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/change_points.h"
#include "model/comparison.h"
#include "model/complexity.h"
#include "model/families.h"
#include "model/run_results.h"

namespace zorvik {
namespace report {

// One parameterised family: its time per call at each N, and the curve fitted
// to them.
struct FamilySeries {
  std::string name;
  std::vector<double> n;
  // Nanoseconds per call, one for each value of n, or instructions per call
  // by FamilyFigure::Instructions. A point whose N or figure is not above 0
  // cannot sit on log-log axes: it is listed, not drawn.
  std::vector<double> nanosecondsPerCall;
  // model::FitComplexity over the points, in their unit; nullopt draws no
  // curve.
  std::optional<model::Fit> fit;
  model::FamilyFigure figure = model::FamilyFigure::BestTime;
};

// One entry measured in an earlier run and in this one.
struct ComparedEntry {
  std::string name;
  double beforeMedianNs = 0.0;
  double afterMedianNs = 0.0;
  // The judgement in words, as the comparison made it, e.g. "faster".
  std::string verdict;
  // The U test's p-value; NaN when the entry was not tested.
  double pValue = std::nan("");
};

struct ComparedRun {
  // What the earlier run was, e.g. its file's name; empty leaves it unnamed.
  std::string earlier;
  // The console's heading and the line under it that names the test; empty
  // leaves them out.
  std::string heading;
  std::string test;
  // Empty: no comparison, and the page has no section for one.
  std::vector<ComparedEntry> entries;
};

// One stored run's figure of an entry, in ns per call, with its interval.
struct HistoryFigure {
  std::int64_t run = 0;
  std::string commit;
  std::string time;
  double median = 0.0;
  double lower = 0.0;
  double upper = 0.0;
};

// An entry's figures over the runs, oldest first, and the change points
// found among their medians (each one's index into `figures`).
struct EntryHistory {
  std::string name;
  std::vector<HistoryFigure> figures;
  std::vector<model::ChangePoint> changes;
};

// What the page shows beside the run's own entries; both empty by default.
struct PageExtras {
  std::vector<FamilySeries> families;
  ComparedRun comparison;
  // Pairs of key and value that the header adds to the run's context.
  std::vector<std::pair<std::string, std::string>> context;
};

// The page's family charts from the run's families, fitted by `figure`.
[[nodiscard]] std::vector<FamilySeries> FamilySeriesOf(
    const std::vector<model::FamilyFit>& families,
    model::FamilyFigure figure = model::FamilyFigure::BestTime);

// The page's comparison section from a comparison with the run in `earlier`.
[[nodiscard]] ComparedRun ComparedRunOf(const model::Comparison& comparison,
                                        const std::string& earlier);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_CHART_DATA_H
