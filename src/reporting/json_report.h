// A run's results as one JSON document.
#ifndef ZORVIK_SRC_REPORTING_JSON_REPORT_H
#define ZORVIK_SRC_REPORTING_JSON_REPORT_H

#include <ostream>

#include "model/run_results.h"

namespace zorvik {
namespace report {

// "ran", "failed", "skipped" or "not run".
[[nodiscard]] const char* StateText(EntryState state);

// The entries in the order given, laid out like Google Benchmark's JSON, with
// zorvik's own figures beside its fields.
void WriteJson(std::ostream& out, const model::RunResults& results);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_JSON_REPORT_H
