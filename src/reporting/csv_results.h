// A run's figures as CSV: Google Benchmark's columns, then zorvik's own.
#ifndef ZORVIK_SRC_REPORTING_CSV_RESULTS_H
#define ZORVIK_SRC_REPORTING_CSV_RESULTS_H

#include <ostream>
#include <vector>

#include "model/entry_figures.h"
#include "zorvik/options.h"

namespace zorvik {
namespace report {

// A heading line, then for each entry in the order given a row per figure
// that the JSON holds as an aggregate (NAME_mean, NAME_median, NAME_stddev,
// NAME_cv, NAME_min) with the same values, times in `unit`; an entry without
// a time has its NAME_min row alone, without times, and a failed one says so
// in error_occurred and error_message. Every row of an entry carries zorvik's
// columns too, then for a run counted under callgrind the counts per call
// (instructions, and with the cache simulation l1_hits, ll_hits, ram_hits and
// estimated_cycles), the min row's the smallest run's. Fields are quoted when
// they hold a comma, a quote or a line end.
void WriteCsv(std::ostream& out, const std::vector<model::EntryFigures>& figures, TimeUnit unit);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_CSV_RESULTS_H
