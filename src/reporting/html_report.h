// A run's results as one self-contained HTML page.
#ifndef ZORVIK_SRC_REPORTING_HTML_REPORT_H
#define ZORVIK_SRC_REPORTING_HTML_REPORT_H

#include <ostream>
#include <vector>

#include "model/entry_figures.h"
#include "model/run_results.h"
#include "reporting/chart_data.h"

namespace zorvik {
namespace report {

// The page: the context, what became of the run, a chart per group in the
// order the groups first ran, the extras' charts when they hold any, and a
// table of every entry's figures. Inline CSS and SVG only: no script, nothing
// fetched. `figures` holds the results' entries, in the same order.
void WriteHtml(std::ostream& out, const model::RunResults& results,
               const std::vector<model::EntryFigures>& figures, const PageExtras& extras);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_HTML_REPORT_H
