// A run's results as one JSON document.
#ifndef ZORVIK_SRC_REPORTING_JSON_REPORT_H
#define ZORVIK_SRC_REPORTING_JSON_REPORT_H

#include <ostream>

#include <vector>

#include "model/analysis.h"
#include "model/run_results.h"

namespace zorvik {
namespace report {

// The entries in the order given, laid out like Google Benchmark's JSON of
// repeated runs: an iteration run per sample, then the aggregates mean,
// median, stddev, cv and min, which also carries zorvik's own figures.
// `analysis` is the results' own.
void WriteJson(std::ostream& out, const model::RunResults& results,
               const model::Analysis& analysis);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_JSON_REPORT_H
