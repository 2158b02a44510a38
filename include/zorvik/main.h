// zorvik::Main: a zorvik program's command line, its outputs and exit status.
#ifndef ZORVIK_MAIN_H
#define ZORVIK_MAIN_H

#include <cstdint>
#include <string>

#include "zorvik/export.h"

namespace zorvik {

enum class ColorMode {
  Auto,    // colours on a terminal, unless NO_COLOR is set and not empty
  Always,  // also into pipes and files (ANSI sequences on POSIX systems)
  Never,
};

// What zorvik::Main does, as its options set it. The defaults run every entry
// and write nothing but the report.
struct Options {
  // An ECMAScript regular expression searched for in each entry's Group.Name;
  // a leading '-' runs the entries that do not match. Empty: every entry. A
  // selected benchmark also runs its group's first baseline.
  std::string filter;
  // Print the selected entries' names instead of running them.
  bool list = false;
  // Write the results as JSON to this file; empty: no JSON.
  std::string jsonPath;
  ColorMode color = ColorMode::Auto;
  // The floors of automatic sampling: summed sample time and samples.
  double minTimeSeconds = 1.0;
  std::uint64_t minSamples = 30;
  // How long one sample should last for entries declared with kAutoOps.
  double sampleTimeSeconds = 0.01;
  // Print the summary of every entry's figures and warnings after the report.
  bool summary = true;
  // Within each group, sample the first baseline and the benchmarks in
  // rounds, one sample of each per round in an order shuffled with `seed`,
  // and compare them per call from the same rounds.
  bool interleave = false;
  std::uint64_t seed = 1;
};

// Parses the command line (`--help` lists the options), runs the selected
// entries with the report on standard output, writes the outputs, and returns
// the exit status: 0 when everything ran and was written; 1 when an entry
// failed or an output could not be written; 2 for a usage error; 128 plus the
// signal's number when SIGINT or SIGTERM ended the run early.
ZORVIK_API int Main(int argc, char** argv);

// The same with the options set in code.
ZORVIK_API int Main(const Options& options);

}  // namespace zorvik

#endif  // ZORVIK_MAIN_H
