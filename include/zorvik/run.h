// The entry point that runs every declared baseline and benchmark.
#ifndef ZORVIK_RUN_H
#define ZORVIK_RUN_H

#include "zorvik/export.h"

namespace zorvik {

// Runs the baseline stage, then the benchmark stage, and prints the report on
// standard output. The arguments are accepted and ignored.
ZORVIK_API void Run(int argc, char** argv);

}  // namespace zorvik

#endif  // ZORVIK_RUN_H
