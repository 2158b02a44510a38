// zorvik::Main: a zorvik program's command line, its outputs and exit status.
#ifndef ZORVIK_MAIN_H
#define ZORVIK_MAIN_H

#include "zorvik/export.h"
#include "zorvik/options.h"

namespace zorvik {

// Parses the command line (`--help` lists the options), runs the selected
// entries with the report on standard output (on standard error when `format`
// puts data there), writes the outputs, and returns the exit status: 0 when
// everything ran and was written; 1 when an entry failed (or under dryRun, its
// one call did), an output or standard output could not be written, a body
// called std::exit, or (with processes) a worker process ended without its
// results; 2 for a usage error, a file to compare with that cannot be used,
// or a comparison in which no entry has times on both sides; 3 when the
// comparison found an entry slower than failAbovePercent allows; 128 plus the
// signal's number when SIGINT, SIGTERM or SIGHUP came before it returned. Of
// several, the signal's status goes before 1, 1 before 2, and 2 before 3, as
// --help's "Exit status:" paragraph says.
ZORVIK_API int Main(int argc, char** argv);

// The same with the options set in code, checked as the command line checks
// them: a value out of range is a usage error (2) with the same line.
ZORVIK_API int Main(const Options& options);

// The command line of zorvik-compare, `BEFORE.json AFTER.json [--fail-above=PERCENT]
// [--alpha=A] [--color=WHEN]`: the comparison that Main's --compare prints, of
// two saved files; `--before FILE... --after FILE...` for several files a
// side, each its own processes; `--run BEFORE_PROGRAM AFTER_PROGRAM
// [--processes=N]` to run two programs alternately in fresh processes and
// compare them. Returns 0; 1 when an entry failed in the run after or
// standard output cannot be written; 2 for a usage error, a file that cannot
// be used, two sides without an entry that has times in both, or a side of
// --run without results; 3 when an entry is slower than --fail-above allows;
// 128 plus the signal's number when --run was interrupted; of several, in the
// order that Main's are.
ZORVIK_API int CompareMain(int argc, char** argv);

}  // namespace zorvik

#endif  // ZORVIK_MAIN_H
