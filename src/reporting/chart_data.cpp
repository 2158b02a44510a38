// The family and comparison charts' figures, from what the run computed.
#include "reporting/chart_data.h"

#include "model/families.h"
#include "reporting/comparison_table.h"

namespace zorvik {
namespace report {

// Copies the fitted families and the comparison with an earlier run into the plain structs that
// the page draws from, keeping their order. Values pass through without conversion of units, so
// `figure` must be the one the families were fitted by.
std::vector<FamilySeries> FamilySeriesOf(const std::vector<model::FamilyFit>& families,
                                         model::FamilyFigure figure) {
  std::vector<FamilySeries> series;
  series.reserve(families.size());
  for (const model::FamilyFit& family : families) {
    series.push_back({family.name, std::vector<double>(family.values.begin(), family.values.end()),
                      family.nanosecondsPerCall, family.fit, figure});
  }
  return series;
}

ComparedRun ComparedRunOf(const model::Comparison& comparison, const std::string& earlier) {
  ComparedRun run{earlier,
                  ComparisonHeading(comparison, earlier + " -> this run"),
                  ComparisonTest(comparison),
                  {}};
  for (const model::EntryComparison& entry : comparison.entries) {
    // Filled by position: the order must follow ComparedEntry's fields, where swapped medians
    // would still compile and reverse the chart.
    run.entries.push_back({entry.name, entry.medianBefore, entry.medianAfter,
                           VerdictText(entry, comparison.settings), entry.pValue});
  }
  return run;
}

}  // namespace report
}  // namespace zorvik
