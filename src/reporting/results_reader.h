// Saved results read back: zorvik's JSON and Google Benchmark's.
#ifndef ZORVIK_SRC_REPORTING_RESULTS_READER_H
#define ZORVIK_SRC_REPORTING_RESULTS_READER_H

#include <string>

#include "model/measured_run.h"

namespace zorvik {
namespace report {

// What a results file measured, as its context's "measure" says: times
// without one.
enum class ResultsMeasure {
  Time,
  Instructions,  // counted under callgrind: "measure": "instructions"
};

// "times" or "instruction counts", as an error line names what a file holds.
[[nodiscard]] const char* MeasureText(ResultsMeasure measure);

// Each entry's per-sample times from its "iteration" runs, in nanoseconds per
// call, and their "instructions" counter where they have one; an entry with
// only aggregates, or whose runs all report an error, has no times. A run's
// "process_index" gives its sample's process (0 without one). `measure`, when
// given, receives what the file measured. False, with `error` one line that
// names the path and what is wrong with it, for a file that cannot be read, is
// not JSON, is cut short or does not hold results; `run` is then left empty.
[[nodiscard]] bool ReadResults(const std::string& path, model::MeasuredRun& run, std::string& error,
                               ResultsMeasure* measure = nullptr);

// The same for a document already in memory; `path` only names it in errors.
[[nodiscard]] bool ParseResults(const std::string& text, const std::string& path,
                                model::MeasuredRun& run, std::string& error,
                                ResultsMeasure* measure = nullptr);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_RESULTS_READER_H
