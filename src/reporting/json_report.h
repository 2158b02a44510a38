// A run's results as one JSON document.
#ifndef ZORVIK_SRC_REPORTING_JSON_REPORT_H
#define ZORVIK_SRC_REPORTING_JSON_REPORT_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/run_results.h"
#include "reporting/output_settings.h"

namespace zorvik {
namespace report {

// The entries in the order given, laid out like Google Benchmark's JSON of
// repeated runs: an iteration run per sample, then the aggregates mean,
// median, stddev, cv and min, which also carries zorvik's own figures.
// `analysis` is the results' own. Times in settings.unit; settings.context is
// added to the context.
void WriteJson(std::ostream& out, const model::RunResults& results, const model::Analysis& analysis,
               const OutputSettings& settings = {});

// Why an entry has no time to write, or empty when it has one.
[[nodiscard]] std::string NoTimeReason(const model::EntryResult& result,
                                       const model::Statistics& perCall);

// How many iteration runs an entry writes: one per sample up to a limit, so
// that a file stays readable; 0 when it has no time (`reason` not empty).
[[nodiscard]] std::size_t IterationRuns(const model::EntryResult& result,
                                        const std::string& reason);

// The time per call, in nanoseconds, of each of an entry's `runs` iteration
// runs: a sample each, or an even share of the samples above the limit; with
// `cpu`, the CPU time instead of the wall time.
[[nodiscard]] std::vector<double> IterationTimes(const model::EntryResult& result, std::size_t runs,
                                                 bool cpu = false);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_JSON_REPORT_H
