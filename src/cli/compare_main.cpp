// zorvik-compare's command line: two saved runs through the gate of --compare.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/color_choice.h"
#include "cli/exit_status_help.h"
#include "cli/gate_options.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "model/measured_run.h"
#include "model/process_statistics.h"
#include "platform/files.h"
#include "reporting/output_file.h"
#include "reporting/printable_text.h"
#include "reporting/results_reader.h"
#include "running/alternating_run.h"
#include "running/counted_pair.h"
#include "running/exit_status.h"
#include "running/gate.h"
#include "zorvik/main.h"
#include "zorvik/version.h"

namespace zorvik {

namespace {

// Turns the command line into a CompareLine and does what it asks: print help or the version,
// compare saved results, or run two programs in fresh processes. The option table's callbacks and
// Parse's fallback fill the line; Parse then checks that the pieces fit together and returns an
// error text or an empty string. For saved results, ReadSide checks and joins each side's files
// into one run, and the gate gets both runs only if they measured the same thing. A CompareLine
// must not be copied or moved once built, because its side pointer refers to a member of the same
// object.
struct CompareLine {
  std::vector<std::string> files;
  // The files of --before and --after.
  std::vector<std::string> before;
  std::vector<std::string> after;
  // Where plain arguments go: the files, or the side that --before or --after named.
  std::vector<std::string>* side = &files;
  // Set even when no file follows the option, which lets Parse tell a side left empty from a line
  // that named no side.
  bool sided = false;
  bool runOnly = false;  // an option that only --run takes was given
  // Holds --fail-above, --alpha and --color, which apply to saved files and to --run alike, so
  // their callbacks leave runOnly alone.
  Options options;
  // --run: the programs are `files`.
  bool run = false;
  runner::AlternatingRun alternating;
  bool help = false;
  bool version = false;
};

using cli::OptionRow;
using cli::OptionShape;

// Points `side` at the chosen list, so the plain arguments that follow are added there until the
// other option moves it. An empty value only switches sides. Naming a side again adds to its list
// and does not replace it. The null result means that the value was accepted.
const char* OpenSide(std::string_view value, CompareLine& line, std::vector<std::string>& side) {
  line.side = &side;
  line.sided = true;
  if (!value.empty()) {
    side.emplace_back(value);
  }
  return nullptr;
}

// `which` is 0 for before and 1 for after, the order in which RunLineError pairs the paths with
// their option names. An empty value is refused with a phrase for what was expected, so an empty
// path later means that the option was not given.
const char* TakeJsonPath(std::string_view value, CompareLine& line, std::size_t which) {
  line.runOnly = true;
  if (value.empty()) {
    return "a file name";
  }
  line.alternating.jsonPaths[which] = std::string(value);
  return nullptr;
}

// zorvik-compare's options, in the order --help lists them.
const std::vector<OptionRow<CompareLine>>& CompareOptions() {
  // Built once, on the first call, since some help texts are put together from the defaults. The
  // callbacks capture nothing and get the line to fill as a parameter, so the shared table holds
  // no state of any one command line.
  static const std::vector<OptionRow<CompareLine>> rows = {
      {"--before", OptionShape::List, "--before FILE...",
       "the files of the run before, each its own processes",
       [](std::string_view value, CompareLine& line) {
         return OpenSide(value, line, line.before);
       }},
      {"--after", OptionShape::List, "--after FILE...", "the files of the run after",
       [](std::string_view value, CompareLine& line) { return OpenSide(value, line, line.after); }},
      {"--run", OptionShape::Flag, "--run",
       "run the two zorvik programs in fresh processes, in\n"
       "blocks before, after, after, before, then after,\n"
       "before, before, after..., each with the program\n"
       "options that zorvik-compare does not take itself,\n"
       "and compare them, by pairs where that can reach alpha",
       [](std::string_view /*value*/, CompareLine& line) -> const char* {
         // Only the flag is set here; the two programs arrive as plain arguments and are collected
         // in `files`.
         line.run = true;
         return nullptr;
       }},
      {"--processes", OptionShape::Valued, "--processes=N",
       "with --run: processes of each program (default " + std::to_string(kDefaultProcesses) +
           ";\n"
           "5 or more to test the spread between processes)",
       [](std::string_view value, CompareLine& line) {
         line.runOnly = true;
         // TakeProcesses fills a 64-bit integer while the field is a std::size_t, hence the local
         // and the cast. It starts from the current count, so the field keeps its value if the
         // call leaves the local untouched.
         std::uint64_t processes = line.alternating.processes;
         const char* expected = cli::TakeProcesses(value, processes);
         line.alternating.processes = static_cast<std::size_t>(processes);
         return expected;
       }},
      {"--max-processes", OptionShape::Valued, "--max-processes=N",
       "with --run: look after every block of 2 processes a\n"
       "side and stop once every entry is decided, failed or\n"
       "inside its limit, at N processes a side at most;\n"
       "alpha is split evenly over the looks",
       [](std::string_view value, CompareLine& line) {
         line.runOnly = true;
         std::uint64_t processes = 0;
         const char* expected = cli::TakeProcesses(value, processes);
         line.alternating.maxProcesses = static_cast<std::size_t>(processes);
         return expected;
       }},
      {"--json-before", OptionShape::Valued, "--json-before=FILE",
       "with --run: write the processes' results before,",
       [](std::string_view value, CompareLine& line) { return TakeJsonPath(value, line, 0); }},
      {"--json-after", OptionShape::Valued, "--json-after=FILE", "and after, to FILE as JSON",
       [](std::string_view value, CompareLine& line) { return TakeJsonPath(value, line, 1); }},
      {"--timeout", OptionShape::Valued, "--timeout=SECONDS",
       "with --run: the bound on one process's time (default\n" +
           cli::ShortestText(kDefaultProcessTimeoutSeconds) +
           "); a process past it is ended and left out",
       [](std::string_view value, CompareLine& line) {
         line.runOnly = true;
         return cli::TakeSeconds(value, line.alternating.timeoutSeconds);
       }},
      {"--fail-above", OptionShape::Valued, "--fail-above=PERCENT",
       "exit with status 3 when an entry is slower by more\n"
       "than PERCENT with p below --alpha (counts: has more\n"
       "instructions by more than PERCENT, 0.1 for instance)",
       [](std::string_view value, CompareLine& line) {
         return cli::TakeFailAbove(value, line.options);
       }},
      {"--alpha", OptionShape::Valued, "--alpha=P",
       "the U test's significance level, between 0 and 1\n"
       "(default " +
           cli::ShortestText(kDefaultAlpha) + ")",
       [](std::string_view value, CompareLine& line) {
         return cli::TakeAlpha(value, line.options);
       }},
      {"--color", OptionShape::Valued, "--color=WHEN",
       "auto (default: on a terminal, unless NO_COLOR is set),\n"
       "always or never",
       [](std::string_view value, CompareLine& line) {
         return cli::TakeColor(value, line.options.color);
       }},
      {"--help", OptionShape::Flag, "-h, --help", "print this help and exit",
       [](std::string_view /*value*/, CompareLine& line) -> const char* {
         line.help = true;
         return nullptr;
       }},
      {"-h", OptionShape::Flag, "", "",
       [](std::string_view /*value*/, CompareLine& line) -> const char* {
         // The --help row already shows "-h, --help", so this row has no help text of its own.
         line.help = true;
         return nullptr;
       }},
      {"--version", OptionShape::Flag, "--version", "print zorvik's version and exit",
       [](std::string_view /*value*/, CompareLine& line) -> const char* {
         line.version = true;
         return nullptr;
       }},
  };
  return rows;
}

// The option list comes from the same table that Parse reads, so a new row is both accepted and
// listed. The usage lines and the paragraph on statuses are written by hand and must be kept in
// step with Parse and Compare.
std::string HelpText() {
  return "Usage: zorvik-compare BEFORE.json AFTER.json [OPTION]...\n"
         "  or:  zorvik-compare --before FILE... --after FILE... [OPTION]...\n"
         "  or:  zorvik-compare --run BEFORE_PROGRAM AFTER_PROGRAM [OPTION]...\n"
         "                      [PROGRAM OPTION]... [-- PROGRAM OPTION...]\n"
         "Compares two saved runs, zorvik's or Google Benchmark's JSON results, as\n"
         "--compare does after a run: per entry the median time per call before and\n"
         "after, the change and a Mann-Whitney U test. With one process on a side the\n"
         "test takes the samples, and cannot tell a process's own offset from a\n"
         "change; when both sides ran in 2 or more processes (several files a side,\n"
         "or files whose samples carry process_index, as --run's --json-before and\n"
         "--json-after write them) it takes each process's median. --run pairs the\n"
         "processes of each block, and where the pairs can reach alpha, it takes the\n"
         "log ratio of each pair's medians: the signed-rank test, and an interval\n"
         "for the median pair's ratio, which covers pairs like these in this\n"
         "invocation, not where another invocation's would land.\n"
         "Files of instruction counts (--measure=instructions) compare instructions\n"
         "per call: where each side's samples agree the change alone decides, and\n"
         "with --measure=instructions among its program options --run counts each\n"
         "program once. Times are never compared with counts.\n"
         "\n" +
         cli::OptionList(CompareOptions()) + "\n" +
         cli::ExitStatusParagraph({
             {runner::kSuccessStatus, "when nothing failed"},
             {runner::kFailedStatus,
              "when an entry failed in the run after or standard output could not be written"},
             {runner::kUsageStatus,
              "for a usage error, a file that cannot be used, two sides without an entry that "
              "has times in both, or a side of --run without results"},
             {runner::kSlowerStatus, "when --fail-above failed the comparison"},
             {runner::kSignalStatusBase, "when --run was interrupted"},
         });
}

// Whether the programs' options ask for counts (--measure=instructions or
// cache), the last --measure deciding.
bool Counted(const std::vector<std::string>& programOptions) {
  // Each --measure overwrites the answer of the one before, so "--measure=instructions
  // --measure=time" gives false.
  bool counted = false;
  for (std::size_t i = 0; i < programOptions.size(); ++i) {
    const std::string& option = programOptions[i];
    // rfind with position 0 can match only at the start, which makes it a prefix test that does
    // not search the rest of the option.
    if (option.rfind("--measure=", 0) == 0) {
      counted = option == "--measure=instructions" || option == "--measure=cache";
    } else if (option == "--measure" && i + 1 < programOptions.size()) {
      // Steps over the value as well, so that it is not examined as an option in the next round. A
      // --measure that ends the list has no value and changes nothing.
      const std::string& what = programOptions[++i];
      counted = what == "instructions" || what == "cache";
    }
  }
  return counted;
}

// What is wrong with a command line of --run, or empty.
std::string RunLineError(CompareLine& line, bool sided) {
  // Checked before the number of files, because plain arguments after --before or --after went to
  // those lists and the count in `files` would give a misleading message.
  if (sided) {
    return "--run takes two programs, not --before or --after";
  }
  if (line.files.size() != 2) {
    return "--run needs two programs, BEFORE_PROGRAM and AFTER_PROGRAM";
  }
  // Each process would write these over the last one's.
  for (const std::string& option : line.alternating.programOptions) {
    for (const char* output : {"--json", "--csv", "--html", "--benchmark_out"}) {
      // Matches the bare option and the form with '='. The '=' is part of the prefix, so a longer
      // name that merely begins with "--json" is not refused.
      if (option == output || option.rfind(std::string(output) + "=", 0) == 0) {
        return "--run gives each process a results file of its own: '" + option +
               "' cannot be a program option; use --json-before and --json-after";
      }
    }
  }
  if (Counted(line.alternating.programOptions) && line.alternating.processes != 1) {
    return "--run with --measure=instructions counts each program once, as counts do not move "
           "between processes: --processes does not apply";
  }
  // The size check above guarantees that both elements exist. From here on the runner finds the
  // programs in `alternating`, in the order before, after.
  line.alternating.programs = {line.files[0], line.files[1]};
  // Checked before the first process, so that no run is lost to a bad path.
  const std::array<std::string, 2>& paths = line.alternating.jsonPaths;
  const std::array<const char*, 2> options = {"--json-before", "--json-after"};
  // An empty path stands for an option that was not given, so two missing paths must not count as
  // the same file.
  if (!paths[0].empty() && !paths[1].empty() && report::SameOutput(paths[0], paths[1])) {
    return "--json-before=" + paths[0] + " and --json-after=" + paths[1] +
           " name the same file; give each side a file of its own";
  }
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t program = 0; program < 2; ++program) {
      // Tries each results path against both programs, four pairs in all, because writing results
      // to a program's path would replace the program that is to be run.
      if (!paths[side].empty() && report::SameOutput(paths[side], line.files[program])) {
        return std::string(options[side]) + "=" + paths[side] + " names the program " +
               (program == 0 ? "before" : "after") + "; give the results a file of their own";
      }
    }
  }
  return "";
}

// The error line of a usage error, or empty.
std::string Parse(const std::vector<std::string_view>& arguments, CompareLine& line) {
  std::vector<std::string>& programOptions = line.alternating.programOptions;
  // The fallback decides on arguments that the table does not take. It returns how many arguments
  // it used up, counted from position i, and 0 for one it does not know. It looks at line.run as
  // set so far, so where --run stands on the line matters.
  std::string error =
      cli::ReadOptions(arguments, CompareOptions(), line, [&](std::size_t i) -> std::size_t {
        const std::string_view argument = arguments[i];
        if (line.run && argument == "--") {
          // Everything after "--" goes to the programs unread, even options that the table knows.
          // For "zorvik-compare --run a b -- --x 1" the "--" is at index 4 of 7, so two arguments
          // are copied and 3 are reported as used.
          programOptions.insert(programOptions.end(),
                                arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                arguments.end());
          return arguments.size() - i;
        }
        // A file, or a program of --run and then its options.
        if (argument.substr(0, 2) != "--") {
          (line.run && line.files.size() == 2 ? programOptions : *line.side).emplace_back(argument);
          // Only a leading "--" marks an option here, so an unknown "-x" is taken as a file, or as
          // a program option once --run has both its programs.
          return 1;
        }
        // What zorvik-compare does not take, --run hands to the programs.
        if (line.run) {
          // Only this one argument is passed on. A value written separately, as in "--x 5", comes
          // next as a plain argument and reaches the programs only if both program names were
          // already read; before that it would be taken as a program.
          programOptions.emplace_back(argument);
          return 1;
        }
        return 0;
      });
  if (!error.empty()) {
    return error;
  }
  // Asking for help or the version skips the checks below, so "--help" works without any files. An
  // option that could not be read has already been reported above.
  if (line.help || line.version) {
    return "";
  }
  // Must come before the runOnly check, which would otherwise refuse --processes and its like even
  // when --run is there.
  if (line.run) {
    return RunLineError(line, line.sided);
  }
  if (line.runOnly) {
    return "--processes, --max-processes, --json-before, --json-after and --timeout need --run";
  }
  if (line.sided) {
    // `side` starts out at `files`, so anything found there was written before the first --before
    // or --after and belongs to neither side.
    if (!line.files.empty()) {
      return "a file before --before or --after: '" + line.files[0] + "'";
    }
    if (line.before.empty() || line.after.empty()) {
      return "needs files after both --before and --after";
    }
    return "";
  }
  if (line.files.size() != 2) {
    return "needs two files, BEFORE.json and AFTER.json, not " + std::to_string(line.files.size());
  }
  // Brings the short form into the same two lists as --before and --after, so Compare reads both
  // forms in one way.
  line.before = {line.files[0]};
  line.after = {line.files[1]};
  return "";
}

// Whether two files hold one run: the same entries with the same samples,
// one at least, as no two processes measure alike.
bool SameSamples(const model::MeasuredRun& one, const model::MeasuredRun& two) {
  // Without a sample on record, two runs whose entries have none would look equal merely for
  // having the same names, and be reported as copies.
  bool sampled = false;
  for (const model::MeasuredEntry& entry : one) {
    sampled = sampled || !entry.nanoseconds.empty();
  }
  // The sizes must be compared before std::equal, which takes only the start of the second run and
  // would read past its end if that were shorter. Entries are compared in order, so the same
  // entries in another order do not match.
  return sampled && one.size() == two.size() &&
         std::equal(one.begin(), one.end(), two.begin(),
                    [](const model::MeasuredEntry& a, const model::MeasuredEntry& b) {
                      return a.name == b.name && a.nanoseconds == b.nanoseconds &&
                             a.processes == b.processes;
                    });
}

// One side's files as one run, each file's processes after the last file's.
// Each file counts as processes of its own, so a file named twice, or two
// copies of one run, would count one process as several. `measure` receives
// what the side's files measured, which must be one thing.
bool ReadSide(const std::vector<std::string>& files, const char* side, model::MeasuredRun& run,
              report::ResultsMeasure& measure, std::string& error) {
  // All the runs stay in memory until the end, because each new file is compared with every
  // earlier one and the join takes them together.
  std::vector<model::MeasuredRun> runs(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    report::ResultsMeasure measured = report::ResultsMeasure::Time;
    if (!report::ReadResults(files[i], runs[i], error, &measured)) {
      return false;
    }
    // The first file sets the side's measure, whatever the caller had in it; each later file must
    // agree with it.
    if (i != 0 && measured != measure) {
      error = files[0] + " holds " + report::MeasureText(measure) + " and " + files[i] + " holds " +
              report::MeasureText(measured) + ", both " + side +
              ": a comparison needs one measure on both sides";
      return false;
    }
    measure = measured;
    for (std::size_t j = 0; j < i; ++j) {
      // Two tests catch two cases: SameFile finds one file named twice, even under different
      // paths, and SameSamples finds a copy stored as a separate file. Three files make three
      // pairs: 0-1, 0-2 and 1-2.
      const bool named = platform::SameFile(files[j], files[i]);
      if (named || SameSamples(runs[j], runs[i])) {
        error = files[j] + " and " + files[i] +
                (named ? " are one file" : " hold the same samples") + ", given twice " + side +
                ": each file a side must be a process of its own";
        return false;
      }
    }
  }
  // `run` is written only after every file has passed, so a failed side leaves it as it was.
  // `measure` may already have changed by then.
  run = model::JoinProcesses(runs);
  return true;
}

// A side in the heading: its file, or its first file and how many more.
std::string SideName(const std::vector<std::string>& files) {
  // Needs at least one file, which Parse ensures for both sides. Three files give "a.json and 2
  // more".
  if (files.size() == 1) {
    return files[0];
  }
  return files[0] + " and " + std::to_string(files.size() - 1) + " more";
}

// Returns the exit status of the process. Usage errors are settled first, then help and version,
// then --run, which starts the programs itself; only the last part reads saved files. Errors go to
// standard error, so standard output carries nothing but the help, the version or the report.
int Compare(int argc, char** argv) {
  // The C runtime hands the arguments over as a pointer and a count.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv, argv + (argc > 0 ? argc : 0));
  CompareLine line;
  const std::string usage = Parse(arguments, line);
  if (!usage.empty()) {
    std::cerr << "zorvik-compare: " << usage << " (see --help)" << std::endl;
    return runner::kUsageStatus;
  }
  if (line.help || line.version) {
    std::cout << (line.help ? HelpText() : "zorvik-compare " ZORVIK_VERSION "\n") << std::flush;
    // Tested after the flush, since a write that fails, on a full disk for instance, may show only
    // when the buffer is emptied.
    return std::cout ? runner::kSuccessStatus : runner::kFailedStatus;
  }
  if (line.run) {
    model::GateSettings settings = cli::GateSettingsOf(line.options);
    // With --run there are no files yet to tell what was measured, so the programs' own options
    // decide. The same answer picks the runner below: one counted pair or alternating processes.
    settings.counts = Counted(line.alternating.programOptions);
    const int status = settings.counts
                           ? runner::RunCountedPair(line.alternating, settings, std::cout,
                                                    cli::ColorsFor(line.options.color))
                           : runner::RunAlternately(line.alternating, settings, std::cout,
                                                    cli::ColorsFor(line.options.color));
    // A report that could not be written outranks the comparison's own result: even kSlowerStatus
    // is replaced by kFailedStatus.
    if (!std::cout.flush()) {
      std::cerr << "zorvik-compare: cannot write to standard output" << std::endl;
      return runner::kFailedStatus;
    }
    return status;
  }
  // Every file is read, and found good, before anything is printed.
  model::MeasuredRun before;
  model::MeasuredRun after;
  report::ResultsMeasure measureBefore = report::ResultsMeasure::Time;
  report::ResultsMeasure measureAfter = report::ResultsMeasure::Time;
  std::string error;
  // The || stops at the first side that fails, so `error` describes that side and the files after
  // are not read when those before are unusable.
  if (!ReadSide(line.before, "before", before, measureBefore, error) ||
      !ReadSide(line.after, "after", after, measureAfter, error)) {
    std::cerr << "zorvik-compare: " << report::Printable(error) << std::endl;
    return runner::kUsageStatus;
  }
  // ReadSide has made sure that each side holds a single measure, so comparing the two values
  // covers all the files.
  if (measureBefore != measureAfter) {
    std::cerr << "zorvik-compare: " << report::Printable(SideName(line.before)) << " holds "
              << report::MeasureText(measureBefore) << " and "
              << report::Printable(SideName(line.after)) << " holds "
              << report::MeasureText(measureAfter)
              << ": times and counts cannot be compared; measure both runs alike"
                 " (--measure=instructions on both, or on neither)"
              << std::endl;
    return runner::kUsageStatus;
  }
  model::GateSettings settings = cli::GateSettingsOf(line.options);
  // Either side's measure would do, as the check above has made them equal.
  settings.counts = measureAfter == report::ResultsMeasure::Instructions;
  // The fourth argument names the two sides, for example "a.json and 1 more -> b.json".
  const int status = runner::CompareAndPrint(
      before, after, settings, SideName(line.before) + " -> " + SideName(line.after), std::cout,
      cli::ColorsFor(line.options.color), "zorvik-compare");
  if (!std::cout.flush()) {
    std::cerr << "zorvik-compare: cannot write to standard output" << std::endl;
    return runner::kFailedStatus;
  }
  return status;
}

}  // namespace

// Whatever escapes the comparison ends it with a message, never an abort.
int CompareMain(int argc, char** argv) {
  try {
    return Compare(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "zorvik-compare: " << report::Printable(failure.what()) << std::endl;
  } catch (...) {
    std::cerr << "zorvik-compare: an unexpected error ended the comparison" << std::endl;
  }
  // Reached only through the two handlers, as the try block itself returns the status of Compare.
  return 1;
}

}  // namespace zorvik
