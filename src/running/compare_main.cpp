// zorvik-compare's command line: two saved runs through the gate of --compare.
#include <charconv>
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/measured_run.h"
#include "model/process_statistics.h"
#include "reporting/printable_text.h"
#include "reporting/results_reader.h"
#include "running/alternating_run.h"
#include "running/color_choice.h"
#include "running/gate.h"
#include "running/options.h"
#include "zorvik/main.h"
#include "zorvik/version.h"

namespace zorvik {

namespace {

// Turns the command line into a comparison of two sides and an exit status. Parse walks the
// arguments once into a CompareLine and returns the text of the first usage error, so nothing is
// read or run for a bad line. CompareMain then takes one of three paths: the help or version text,
// RunAlternately for --run, or ReadSide for each side followed by CompareAndPrint. Both
// comparisons write to standard output, which is flushed before the status is returned, because a
// failed write replaces that status with 1.
constexpr int kUsageError = 2;

// The defaults are written out by hand, so a change to one, such as the 1 in
// AlternatingRun::processes, has to be made here too.
const char* const kHelp =
    "Usage: zorvik-compare BEFORE.json AFTER.json [OPTION]...\n"
    "  or:  zorvik-compare --before FILE... --after FILE... [OPTION]...\n"
    "  or:  zorvik-compare --run BEFORE_PROGRAM AFTER_PROGRAM [OPTION]...\n"
    "                      [PROGRAM OPTION]... [-- PROGRAM OPTION...]\n"
    "Compares two saved runs, zorvik's or Google Benchmark's JSON results, as\n"
    "--compare does after a run: per entry the median time per call before and\n"
    "after, the change and a Mann-Whitney U test. With one process on a side the\n"
    "test takes the samples, and cannot tell a process's own offset from a\n"
    "change; when both sides ran in 2 or more processes (several files a side,\n"
    "or files whose samples carry process_index, as --run's --json-before and\n"
    "--json-after write them) it takes each process's median.\n"
    "\n"
    "  --before FILE...      the files of the run before, each its own processes\n"
    "  --after FILE...       the files of the run after\n"
    "  --run                 run the two zorvik programs alternately, before,\n"
    "                        after, before..., in fresh processes, each with the\n"
    "                        program options that zorvik-compare does not take\n"
    "                        itself, and compare them\n"
    "  --processes=N         with --run: processes of each program (default 1;\n"
    "                        5 or more to test the spread between processes)\n"
    "  --json-before=FILE    with --run: write the processes' results before,\n"
    "  --json-after=FILE     and after, to FILE as JSON\n"
    "  --timeout=SECONDS     with --run: the bound on one process's time (default\n"
    "                        3600); a process past it is ended and left out\n"
    "  --fail-above=PERCENT  exit with status 3 when an entry is slower by more\n"
    "                        than PERCENT with p below --alpha\n"
    "  --alpha=P             the U test's significance level, between 0 and 1\n"
    "                        (default 0.05)\n"
    "  --color=WHEN          auto (default: on a terminal, unless NO_COLOR is set),\n"
    "                        always or never\n"
    "  -h, --help            print this help and exit\n"
    "  --version             print zorvik's version and exit\n"
    "\n"
    "Exit status: 0 when nothing failed; 1 when an entry failed in the run after\n"
    "or standard output could not be written; 2 for a usage error, a file that\n"
    "cannot be used, two sides without an entry that has times in both, or a\n"
    "side of --run without results; 3 when --fail-above failed the comparison;\n"
    "128 + the signal when --run was interrupted.\n";

// What Parse makes of the arguments. Without --run, the sides to compare end up in `before` and
// `after`, whichever form the user typed.
struct CompareLine {
  // Plain arguments given before any --before or --after: two saved runs, or the two programs of
  // --run.
  std::vector<std::string> files;
  // The files of --before and --after.
  std::vector<std::string> before;
  std::vector<std::string> after;
  // The gate's settings and the color choice, used by saved runs and --run alike.
  Options options;
  // --run: the programs are `files`.
  bool run = false;
  // Filled as its options are met, even when --run comes later on the line; `programs` is set
  // last, by RunLineError.
  runner::AlternatingRun alternating;
  bool help = false;
  bool version = false;
};

bool ParseColor(std::string_view value, ColorMode& mode) {
  if (value == "auto") {
    mode = ColorMode::Auto;
  } else if (value == "always") {
    mode = ColorMode::Always;
  } else if (value == "never") {
    mode = ColorMode::Never;
  } else {
    return false;
  }
  return true;
}

// Reads a count of 1 or more and leaves `count` alone on failure. The whole text must be digits:
// "12x" stops short of the end, "-3" and an empty text do not parse, and a number too large for
// size_t gives an error code.
bool ParseCount(std::string_view text, std::size_t& count) {
  const char* end = text.data() + text.size();
  std::size_t value = 0;
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || value == 0) {
    return false;
  }
  count = value;
  return true;
}

// What is wrong with a command line of --run, or empty.
std::string RunLineError(CompareLine& line, bool sided) {
  if (sided) {
    return "--run takes two programs, not --before or --after";
  }
  if (line.files.size() != 2) {
    return "--run needs two programs, BEFORE_PROGRAM and AFTER_PROGRAM";
  }
  // RunProcess adds its own --json= after these options, so one from the user would compete with
  // it for where the results go. Options after a bare -- are checked here as well.
  for (const std::string& option : line.alternating.programOptions) {
    if (option == "--json" || option.rfind("--json=", 0) == 0) {
      return "--run gives each process a results file of its own: '" + option +
             "' cannot be a program option; use --json-before and --json-after";
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (option.rfind(runner::kWorkerResults, 0) == 0) {
      return "'" + option + "' is zorvik's own option for its worker processes";
    }
  }
  line.alternating.programs = {line.files[0], line.files[1]};
  return "";
}

// The error line of a usage error, or empty.
std::string Parse(const std::vector<std::string_view>& arguments, CompareLine& line) {
  // Where plain arguments go: the files, or the side that --before or --after named.
  std::vector<std::string>* side = &line.files;
  bool sided = false;
  bool runOnly = false;  // an option that only --run takes
  std::vector<std::string>& programOptions = line.alternating.programOptions;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Everything after -- goes to the programs untouched, even names this parser knows such as
    // --alpha. Before --run has been seen, -- is an unknown option.
    if (line.run && argument == "--") {
      programOptions.insert(programOptions.end(),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            arguments.end());
      break;
    }
    if (argument == "--run") {
      line.run = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
    if (argument == "--version") {
      line.version = true;
      continue;
    }
    // A single dash is not enough to make an option here: "-x" counts as a plain argument. With
    // --run, the first two plain arguments are the programs and later ones are passed on, which
    // lets a program option have its value as a separate argument.
    if (argument.substr(0, 2) != "--") {
      (line.run && line.files.size() == 2 ? programOptions : *side).emplace_back(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (name == "--before" || name == "--after") {
      // The side stays chosen until the other is named, so "--before=a.json b.json" puts both
      // files in `before`. Nothing points `side` back to `files`.
      side = name == "--before" ? &line.before : &line.after;
      sided = true;
      if (equals != std::string_view::npos) {
        side->emplace_back(argument.substr(equals + 1));
      }
      continue;
    }
    const bool ofRun = name == "--processes" || name == "--json-before" || name == "--json-after" ||
                       name == "--timeout";
    if (name != "--fail-above" && name != "--alpha" && name != "--color" && !ofRun) {
      // Only a --run already seen lets a foreign option through: "--run --x A B" passes --x on,
      // while "--x --run A B" is refused.
      if (!line.run) {
        return "unknown option '" + std::string(argument) + "'";
      }
      programOptions.emplace_back(argument);
      continue;
    }
    // Noted rather than refused at once, because --run may still follow, as in "--processes=5
    // --run A B".
    runOnly = runOnly || ofRun;
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value whatever it looks like, and the increment keeps
      // the loop from reading it again: "--alpha --run" gives --alpha the text "--run".
      value = arguments[++i];
    } else {
      return std::string(name) + " needs a value";
    }
    const std::string quoted = std::string(name) + ": '" + std::string(value) + "' is not ";
    double number = 0.0;
    if (name == "--fail-above") {
      if (!runner::ParsePercent(value, number)) {
        return quoted + "a number of per cent, 0 or more";
      }
      line.options.failAbovePercent = number;
    } else if (name == "--alpha") {
      if (!runner::ParseAlpha(value, line.options.alpha)) {
        return quoted + "a number between 0 and 1";
      }
    } else if (name == "--processes") {
      if (!ParseCount(value, line.alternating.processes)) {
        return quoted + "a whole number of 1 or more";
      }
    } else if (name == "--timeout") {
      // The percentage parser serves for seconds too; since 0 is a valid percentage, it is refused
      // separately.
      if (!runner::ParsePercent(value, number) || number <= 0.0) {
        return quoted + "a number of seconds above 0";
      }
      line.alternating.timeoutSeconds = number;
    } else if (name == "--json-before" || name == "--json-after") {
      // Index 0 is before and 1 is after, the order RunAlternately uses for programs and sides. A
      // repeated option replaces the earlier path.
      line.alternating.jsonPaths[name == "--json-before" ? 0 : 1] = std::string(value);
    } else if (!ParseColor(value, line.options.color)) {
      // Only --color can get this far, as the test above let through no other name without a
      // branch of its own. An option added to that test needs its branch before this one.
      return quoted + "auto, always or never";
    }
  }
  // Help and version skip the checks on the line as a whole, so "--help" alone is no error for
  // want of files. A bad option or value met in the loop has already returned.
  if (line.help || line.version) {
    return "";
  }
  if (line.run) {
    return RunLineError(line, sided);
  }
  if (runOnly) {
    return "--processes, --json-before, --json-after and --timeout need --run";
  }
  if (sided) {
    // `files` can hold something here only if it came before the first --before or --after, so its
    // side is unknown.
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
  // The two-file form becomes one file a side, so CompareMain reads both forms in the same way.
  line.before = {line.files[0]};
  line.after = {line.files[1]};
  return "";
}

// One side's files as one run, each file's processes after the last file's.
bool ReadSide(const std::vector<std::string>& files, model::MeasuredRun& run, std::string& error) {
  std::vector<model::MeasuredRun> runs(files.size());
  // The first file that cannot be read ends the side, with its reason in `error` and `run`
  // unchanged.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!report::ReadResults(files[i], runs[i], error)) {
      return false;
    }
  }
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

}  // namespace

// Returns the process's exit status: a usage error or unreadable file ends it before any
// comparison is printed.
int CompareMain(int argc, char** argv) {
  // The C runtime hands the arguments over as a pointer and a count.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv, argv + (argc > 0 ? argc : 0));
  CompareLine line;
  const std::string usage = Parse(arguments, line);
  if (!usage.empty()) {
    std::cerr << "zorvik-compare: " << usage << " (see --help)" << std::endl;
    return kUsageError;
  }
  if (line.help || line.version) {
    std::cout << (line.help ? kHelp : "zorvik-compare " ZORVIK_VERSION "\n") << std::flush;
    // The flush above forces the text out, so a failed write shows in the stream's state and gives
    // 1.
    return std::cout ? 0 : 1;
  }
  if (line.run) {
    const int status =
        runner::RunAlternately(line.alternating, runner::GateSettingsOf(line.options), std::cout,
                               runner::ColorsFor(line.options.color));
    // A failed write outranks the comparison's own status, since the user did not get the whole
    // report.
    if (!std::cout.flush()) {
      std::cerr << "zorvik-compare: cannot write to standard output" << std::endl;
      return 1;
    }
    return status;
  }
  // Every file is read, and found good, before anything is printed.
  model::MeasuredRun before;
  model::MeasuredRun after;
  std::string error;
  // The sides are read in order and the second is skipped when the first fails, so `error`
  // describes the file that stopped it.
  if (!ReadSide(line.before, before, error) || !ReadSide(line.after, after, error)) {
    std::cerr << "zorvik-compare: " << report::Printable(error) << std::endl;
    return kUsageError;
  }
  const int status =
      runner::CompareAndPrint(before, after, runner::GateSettingsOf(line.options),
                              SideName(line.before) + " -> " + SideName(line.after), std::cout,
                              runner::ColorsFor(line.options.color), "zorvik-compare");
  if (!std::cout.flush()) {
    std::cerr << "zorvik-compare: cannot write to standard output" << std::endl;
    return 1;
  }
  return status;
}

}  // namespace zorvik
