// zorvik-compare's command line: two saved runs through the gate of --compare.
#include <charconv>
#include <cstddef>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/color_choice.h"
#include "cli/gate_options.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "model/measured_run.h"
#include "model/process_statistics.h"
#include "reporting/printable_text.h"
#include "reporting/results_reader.h"
#include "running/alternating_run.h"
#include "running/gate.h"
#include "running/worker_processes.h"
#include "zorvik/main.h"
#include "zorvik/version.h"

namespace zorvik {

namespace {

constexpr int kUsageError = 2;

struct CompareLine {
  std::vector<std::string> files;
  // The files of --before and --after.
  std::vector<std::string> before;
  std::vector<std::string> after;
  // Where plain arguments go: the files, or the side that --before or --after named.
  std::vector<std::string>* side = &files;
  bool sided = false;
  bool runOnly = false;  // an option that only --run takes was given
  Options options;
  // --run: the programs are `files`.
  bool run = false;
  runner::AlternatingRun alternating;
  bool help = false;
  bool version = false;
};

using cli::OptionRow;
using cli::OptionShape;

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

const char* OpenSide(std::string_view value, CompareLine& line, std::vector<std::string>& side) {
  line.side = &side;
  line.sided = true;
  if (!value.empty()) {
    side.emplace_back(value);
  }
  return nullptr;
}

const char* TakeJsonPath(std::string_view value, CompareLine& line, std::size_t which) {
  line.runOnly = true;
  line.alternating.jsonPaths[which] = std::string(value);
  return nullptr;
}

// zorvik-compare's options, in the order --help lists them.
const std::vector<OptionRow<CompareLine>>& CompareOptions() {
  static const std::vector<OptionRow<CompareLine>> rows = {
      {"--before", OptionShape::List, "--before FILE...",
       "the files of the run before, each its own processes",
       [](std::string_view value, CompareLine& line) {
         return OpenSide(value, line, line.before);
       }},
      {"--after", OptionShape::List, "--after FILE...", "the files of the run after",
       [](std::string_view value, CompareLine& line) { return OpenSide(value, line, line.after); }},
      {"--run", OptionShape::Flag, "--run",
       "run the two zorvik programs alternately, before,\n"
       "after, before..., in fresh processes, each with the\n"
       "program options that zorvik-compare does not take\n"
       "itself, and compare them",
       [](std::string_view /*value*/, CompareLine& line) -> const char* {
         line.run = true;
         return nullptr;
       }},
      {"--processes", OptionShape::Valued, "--processes=N",
       "with --run: processes of each program (default 1;\n"
       "5 or more to test the spread between processes)",
       [](std::string_view value, CompareLine& line) -> const char* {
         line.runOnly = true;
         return ParseCount(value, line.alternating.processes) ? nullptr
                                                              : "a whole number of 1 or more";
       }},
      {"--json-before", OptionShape::Valued, "--json-before=FILE",
       "with --run: write the processes' results before,",
       [](std::string_view value, CompareLine& line) { return TakeJsonPath(value, line, 0); }},
      {"--json-after", OptionShape::Valued, "--json-after=FILE", "and after, to FILE as JSON",
       [](std::string_view value, CompareLine& line) { return TakeJsonPath(value, line, 1); }},
      {"--timeout", OptionShape::Valued, "--timeout=SECONDS",
       "with --run: the bound on one process's time (default\n"
       "3600); a process past it is ended and left out",
       [](std::string_view value, CompareLine& line) -> const char* {
         line.runOnly = true;
         double seconds = 0.0;
         if (!cli::ParsePercent(value, seconds) || seconds <= 0.0) {
           return "a number of seconds above 0";
         }
         line.alternating.timeoutSeconds = seconds;
         return nullptr;
       }},
      {"--fail-above", OptionShape::Valued, "--fail-above=PERCENT",
       "exit with status 3 when an entry is slower by more\n"
       "than PERCENT with p below --alpha",
       [](std::string_view value, CompareLine& line) {
         return cli::TakeFailAbove(value, line.options);
       }},
      {"--alpha", OptionShape::Valued, "--alpha=P",
       "the U test's significance level, between 0 and 1\n"
       "(default 0.05)",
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
         "--json-after write them) it takes each process's median.\n"
         "\n" +
         cli::OptionList(CompareOptions()) +
         "\n"
         "Exit status: 0 when nothing failed; 1 when an entry failed in the run after\n"
         "or standard output could not be written; 2 for a usage error, a file that\n"
         "cannot be used, two sides without an entry that has times in both, or a\n"
         "side of --run without results; 3 when --fail-above failed the comparison;\n"
         "128 + the signal when --run was interrupted.\n";
}

// What is wrong with a command line of --run, or empty.
std::string RunLineError(CompareLine& line, bool sided) {
  if (sided) {
    return "--run takes two programs, not --before or --after";
  }
  if (line.files.size() != 2) {
    return "--run needs two programs, BEFORE_PROGRAM and AFTER_PROGRAM";
  }
  for (const std::string& option : line.alternating.programOptions) {
    if (option == "--json" || option.rfind("--json=", 0) == 0) {
      return "--run gives each process a results file of its own: '" + option +
             "' cannot be a program option; use --json-before and --json-after";
    }
    if (option.rfind(runner::kWorkerResults, 0) == 0) {
      return "'" + option + "' is zorvik's own option for its worker processes";
    }
  }
  line.alternating.programs = {line.files[0], line.files[1]};
  return "";
}

// The error line of a usage error, or empty.
std::string Parse(const std::vector<std::string_view>& arguments, CompareLine& line) {
  std::vector<std::string>& programOptions = line.alternating.programOptions;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (line.run && argument == "--") {
      programOptions.insert(programOptions.end(),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            arguments.end());
      break;
    }
    if (argument.substr(0, 2) != "--" && argument != "-h") {
      (line.run && line.files.size() == 2 ? programOptions : *line.side).emplace_back(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow<CompareLine>* option = cli::FindOption(CompareOptions(), name);
    if (option == nullptr ||
        (option->shape == OptionShape::Flag && equals != std::string_view::npos)) {
      // What zorvik-compare does not take, --run hands to the programs.
      if (!line.run) {
        return "unknown option '" + std::string(argument) + "'";
      }
      programOptions.emplace_back(argument);
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (option->shape == OptionShape::Flag) {
      value = "true";
    } else if (option->shape == OptionShape::Valued) {
      if (i + 1 == arguments.size()) {
        return std::string(name) + " needs a value";
      }
      value = arguments[++i];
    }
    if (const char* expected = option->apply(value, line)) {
      return cli::Malformed(name, value, expected);
    }
  }
  if (line.help || line.version) {
    return "";
  }
  if (line.run) {
    return RunLineError(line, line.sided);
  }
  if (line.runOnly) {
    return "--processes, --json-before, --json-after and --timeout need --run";
  }
  if (line.sided) {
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
  line.before = {line.files[0]};
  line.after = {line.files[1]};
  return "";
}

// One side's files as one run, each file's processes after the last file's.
bool ReadSide(const std::vector<std::string>& files, model::MeasuredRun& run, std::string& error) {
  std::vector<model::MeasuredRun> runs(files.size());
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
  if (files.size() == 1) {
    return files[0];
  }
  return files[0] + " and " + std::to_string(files.size() - 1) + " more";
}

int Compare(int argc, char** argv) {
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
    std::cout << (line.help ? HelpText() : "zorvik-compare " ZORVIK_VERSION "\n") << std::flush;
    return std::cout ? 0 : 1;
  }
  if (line.run) {
    const int status = runner::RunAlternately(line.alternating, cli::GateSettingsOf(line.options),
                                              std::cout, cli::ColorsFor(line.options.color));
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
  if (!ReadSide(line.before, before, error) || !ReadSide(line.after, after, error)) {
    std::cerr << "zorvik-compare: " << report::Printable(error) << std::endl;
    return kUsageError;
  }
  const int status =
      runner::CompareAndPrint(before, after, cli::GateSettingsOf(line.options),
                              SideName(line.before) + " -> " + SideName(line.after), std::cout,
                              cli::ColorsFor(line.options.color), "zorvik-compare");
  if (!std::cout.flush()) {
    std::cerr << "zorvik-compare: cannot write to standard output" << std::endl;
    return 1;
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
  return 1;
}

}  // namespace zorvik
