// zorvik::Options: what zorvik::Main does, as its command line or code sets it.
#ifndef ZORVIK_OPTIONS_H
#define ZORVIK_OPTIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zorvik/defaults.h"

namespace zorvik {

enum class ColorMode {
  Auto,    // colours on a terminal, unless NO_COLOR is set and not empty
  Always,  // also into pipes and files (ANSI sequences on POSIX systems)
  Never,
};

// What standard output carries.
enum class OutputFormat {
  Console,   // the report, then the summary
  Json,      // the JSON document alone, as jsonPath receives it
  Csv,       // a row per figure of each entry, Google Benchmark's columns first
  Markdown,  // the summary as a Markdown table
};

// The unit of the summary's times and of the JSON's and CSV's.
enum class TimeUnit {
  Automatic,  // the summary picks one per figure; the JSON and CSV write ns
  Nanoseconds,
  Microseconds,
  Milliseconds,
  Seconds,
};

// What an entry's figure is.
enum class Measure {
  Time,          // the clock's time per call
  Instructions,  // instructions per call, counted under valgrind's callgrind
  Cache,         // the same with callgrind's cache simulation: accesses by level
};

// What zorvik::Main does, as its options set it. The defaults run every entry
// and write nothing but the report; zorvik/defaults.h holds their values.
struct Options {
  // A regular expression in ECMAScript's syntax (without back-references or
  // look-around: the README lists what it takes) searched for in each
  // entry's Group.Name;
  // a leading '-' runs the entries that do not match. Empty: every entry. A
  // selected benchmark also runs the baseline it compares with.
  std::string filter;
  // Print the selected entries' names instead of running them.
  bool list = false;
  // Write the results as JSON to this file; empty: no JSON.
  std::string jsonPath;
  // Write the results as a self-contained HTML page to this file; empty: none.
  std::string htmlPath;
  ColorMode color = ColorMode::Auto;
  // The floors of automatic sampling: summed sample time and samples.
  double minTimeSeconds = kDefaultMinTimeSeconds;
  std::uint64_t minSamples = kDefaultMinSamples;
  // Not 0: every entry declared with automatic sampling takes exactly this
  // many samples instead; an entry that declares its own count keeps it.
  std::uint64_t samples = 0;
  // How long one sample should last for entries declared with kAutoOps.
  double sampleTimeSeconds = kDefaultSampleTimeSeconds;
  // Each entry's body runs, untimed and unrecorded, for this long before its
  // first sample (before kAutoOps chooses its calls); 0: not at all.
  double warmupSeconds = kDefaultWarmupSeconds;
  // Pin the measuring thread to this CPU (counted from 0) before the run.
  std::optional<unsigned> affinity;
  // --affinity's CPUs in the order given, `affinity` the first. With more
  // than one, thread N of a threaded entry runs on the N-th, the measuring
  // thread being thread 0; without, the entry's other threads run on the CPUs
  // the process started with.
  std::vector<unsigned> affinityCpus;
  // Print the summary of every entry's figures and warnings after the report.
  bool summary = true;
  // Leave out the report (its RUN, DONE and BASELINE lines and the progress
  // line), so that the summary, or what --format chose, stands alone.
  bool quiet = false;
  // Within each group, sample the first baseline and the benchmarks in
  // rounds, one sample of each per round in an order shuffled with `seed`,
  // and compare them per call from the same rounds.
  bool interleave = false;
  // Compute the figures from the samples that no involuntary context switch
  // or CPU migration of the measuring thread interrupted; when every sample
  // was, from all of them, with a warning. The counts stay in the outputs.
  bool dropInterrupted = false;
  std::uint64_t seed = kDefaultSeed;
  // After the run, compare it with the results saved in this JSON file (zorvik's
  // or Google Benchmark's); empty: no comparison. The file is read first: when
  // it cannot be used, nothing runs.
  std::string comparePath;
  // With comparePath: exit status 3 when an entry's median is slower by more
  // than this many per cent and the U test's p-value is below alpha.
  std::optional<double> failAbovePercent;
  // The p-value below which the comparison counts a difference as real.
  double alpha = kDefaultAlpha;
  // With any format but Console, the report goes to standard error, and so do
  // the warnings unless the format carries them.
  OutputFormat format = OutputFormat::Console;
  // Write the figures as CSV to this file, as OutputFormat::Csv prints them;
  // empty: none.
  std::string csvPath;
  // Write the summary to this file as the console shows it, without colours;
  // empty: none.
  std::string summaryPath;
  TimeUnit timeUnit = TimeUnit::Automatic;
  // Run each selected entry's SetUp, one call and TearDown, and time and
  // compare nothing: whether every body works.
  bool dryRun = false;
  // Pairs of key and value that the JSON's context and the page's header add.
  std::vector<std::pair<std::string, std::string>> context;
  // Calls per sample for the entries declared with kAutoOps instead of the
  // number that sampleTimeSeconds gives; 0: that number.
  std::uint64_t autoCallsPerSample = 0;
  // At 2 or more, the selected entries run in this many fresh processes of
  // the program's own executable, one after another, and each entry's figure
  // is the median of the processes' medians, with an interval from the
  // spread between processes; --compare then tests the processes' medians.
  std::uint64_t processes = kDefaultProcesses;
  // Record the run in this store: a SQLite file, created on first use, or a
  // postgresql:// URL; empty: none. The store is opened before the run, so a
  // store that cannot be used costs no run.
  std::string storeUrl;
  // What the stored run is filed under. Empty: ZORVIK_COMMIT and
  // ZORVIK_BRANCH, else the checkout of git in the working directory; the
  // host's name for the machine.
  std::string commit;
  std::string branch;
  std::string machine;
  // Instructions: the selected entries run in one worker process under
  // valgrind --tool=callgrind, and each entry takes kDefaultCountedSamples
  // samples after a first one whose count is kept apart. Cache: the same,
  // with --cache-sim=yes.
  Measure measure = Measure::Time;
  // Valgrind's path for Measure::Instructions and Measure::Cache; empty: the
  // one on PATH.
  std::string valgrindPath;
};

}  // namespace zorvik

#endif  // ZORVIK_OPTIONS_H
