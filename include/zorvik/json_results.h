// The measured records as JSON, for tools that read benchmark results.
#ifndef ZORVIK_JSON_RESULTS_H
#define ZORVIK_JSON_RESULTS_H

#include <iosfwd>

#include "zorvik/export.h"

namespace zorvik {

// Writes every baseline, then every benchmark, in registration order, as one
// JSON document laid out like Google Benchmark's JSON output: a "context"
// object and a "benchmarks" array whose entries carry the time per call of the
// best sample in nanoseconds, plus zorvik's own figures. Call it after Run.
// Figures that are infinite or not a number are written as null.
ZORVIK_API void WriteJsonResults(std::ostream& out);

}  // namespace zorvik

#endif  // ZORVIK_JSON_RESULTS_H
