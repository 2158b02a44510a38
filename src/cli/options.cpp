// Parsing and checking of zorvik::Main's options.
#include "cli/options.h"
#include "cli/cpu_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/exit_status_help.h"
#include "cli/gate_options.h"
#include "cli/number_parsing.h"
#include "cli/option_table.h"
#include "measuring/sampling.h"
#include "running/exit_status.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace cli {

namespace {

// Google Benchmark's --benchmark_out names the file and --benchmark_out_format
// its format, in either order, so the two meet after the whole line is read.
enum class GoogleOutputFormat { Json, Csv, Console };

// An empty `path` stands for no --benchmark_out at all. A --benchmark_out_format given without a
// file is still checked, but then has no effect.
struct GoogleOutput {
  std::string path;
  GoogleOutputFormat format = GoogleOutputFormat::Json;
};

// The spellings are compared exactly, so "TRUE" and "on" are refused, and `value` is written only
// when one of them matches. A FlagOrValued option given alone arrives here as "true".
bool ParseBool(std::string_view text, bool& value) {
  if (text == "true" || text == "1" || text == "yes") {
    value = true;
    return true;
  }
  if (text == "false" || text == "0" || text == "no") {
    value = false;
    return true;
  }
  return false;
}

// The ranges that the command line and Options set in code are both held
// to, and what the error line says is expected.
constexpr const char* kSecondsExpected = "a positive number of seconds";
// The limit is spelled out because the text is a literal; the static_assert below stops the build
// when the constant and this text part ways. --samples uses the same text.
constexpr const char* kMinSamplesExpected = "a whole number from 1 to 1000000";
constexpr const char* kPercentExpected = "a number of per cent, 0 or more";
constexpr const char* kAlphaExpected = "a number between 0 and 1";
constexpr const char* kProcessesExpected = "a whole number of 1 or more";
constexpr const char* kGoogleMinTimeExpected =
    "a positive number of seconds, or of calls followed by x";
static_assert(measuring::kMaximumAutoSamples == 1000000, "kMinSamplesExpected names the cap");

// ParseNumber has already refused infinities by the time it calls this, so the isfinite test
// matters for Options filled in by code, which reach it through OptionsError.
bool ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

bool ValidMinSamples(std::uint64_t samples) {
  return samples >= 1 && samples <= measuring::kMaximumAutoSamples;
}

// As the upper bound of ParseUnsigned it excludes nothing that fits in 64 bits. Digits beyond that
// are refused earlier, when std::from_chars reports them out of range.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// `markdown` tells the two callers apart: --format passes true, while --benchmark_format passes
// false and so refuses "markdown". On failure `format` keeps its value.
bool ParseFormat(std::string_view text, bool markdown, OutputFormat& format) {
  if (text == "console") {
    format = OutputFormat::Console;
  } else if (text == "json") {
    format = OutputFormat::Json;
  } else if (text == "csv") {
    format = OutputFormat::Csv;
  } else if (markdown && text == "markdown") {
    format = OutputFormat::Markdown;
  } else {
    return false;
  }
  return true;
}

bool ParseTimeUnit(std::string_view text, TimeUnit& unit) {
  constexpr std::array<std::pair<std::string_view, TimeUnit>, 4> kUnits = {{
      {"ns", TimeUnit::Nanoseconds},
      {"us", TimeUnit::Microseconds},
      {"ms", TimeUnit::Milliseconds},
      {"s", TimeUnit::Seconds},
  }};
  // An unknown spelling runs through the whole table and leaves `unit` untouched, so a refused
  // value changes no setting.
  for (const auto& [spelling, which] : kUnits) {
    if (text == spelling) {
      unit = which;
      return true;
    }
  }
  return false;
}

// "KEY=VALUE" with a key that is not empty, not given before and none of the
// keys that zorvik writes into the JSON's context itself (the host's state
// and a joined run's "processes" included): a JSON object of two equal keys
// keeps one, whichever its reader likes. Returns what the text should have
// been, or nullptr once the pair is added.
const char* AddContextPair(std::string_view text, Options& options) {
  // A key newly written into the JSON's context has to be added here as well, unless it starts
  // with "zorvik_", which the test below covers. The array's size must grow with it.
  constexpr std::array<std::string_view, 10> kOwnKeys = {
      "date",        "host_name",           "executable", "num_cpus", "library_build_type",
      "mhz_per_cpu", "cpu_scaling_enabled", "caches",     "load_avg", "processes"};
  // The first '=' divides the text, so a value may contain more of them: "flags=-O2 -DX=1" gives
  // the key "flags" and the value "-O2 -DX=1". "k=" is taken with an empty value, "=v" is refused.
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos) {
    return "KEY=VALUE";
  }
  const std::string_view key = text.substr(0, equals);
  // rfind with position 0 can match only at the very start, which makes it a prefix test that
  // doesn't search the rest of the key.
  if (key.rfind("zorvik_", 0) == 0 ||
      std::find(kOwnKeys.begin(), kOwnKeys.end(), key) != kOwnKeys.end()) {
    return "a pair whose key zorvik does not write itself";
  }
  // --context and --benchmark_context both append to this one list, so a key repeated across the
  // two spellings is caught too, as is one that code put there beforehand.
  for (const auto& pair : options.context) {
    if (pair.first == key) {
      return "a pair whose key was not given before";
    }
  }
  options.context.emplace_back(key, text.substr(equals + 1));
  return nullptr;
}

}  // namespace

// Like the rows' `apply`, the Take functions return nullptr once the value is stored, or else the
// words that complete "is not ..." in Malformed's line. This one and the next four stand outside
// the unnamed namespace, so other sources can call them.
const char* TakeColor(std::string_view value, ColorMode& mode) {
  if (value == "auto") {
    mode = ColorMode::Auto;
  } else if (value == "always") {
    mode = ColorMode::Always;
  } else if (value == "never") {
    mode = ColorMode::Never;
  } else {
    return "auto, always or never";
  }
  return nullptr;
}

const char* TakeFailAbove(std::string_view value, Options& options) {
  // The setting is optional and ParseNumber needs a plain double, hence the local. A refused value
  // leaves the option unset instead of engaged with 0.
  double percent = 0.0;
  if (!ParseNumber(value, ValidPercent, percent)) {
    return kPercentExpected;
  }
  options.failAbovePercent = percent;
  return nullptr;
}

const char* TakeAlpha(std::string_view value, Options& options) {
  // Parsing straight into the option is fine here because ParseNumber assigns only after every
  // check has passed.
  return ParseNumber(value, ValidAlpha, options.alpha) ? nullptr : kAlphaExpected;
}

const char* TakeSeconds(std::string_view value, double& seconds) {
  return ParseNumber(value, ValidSeconds, seconds) ? nullptr : kSecondsExpected;
}

// 0 is refused here already. OptionsError tests for it again because code can set the field
// without passing through this function.
const char* TakeProcesses(std::string_view value, std::uint64_t& processes) {
  return ParseUnsigned(value, 1, kLargest, processes) ? nullptr : kProcessesExpected;
}

namespace {

// The command line as it is read: the line, and Google Benchmark's output
// file, which is known only at the end.
struct Reading {
  // The part that ParseCommandLine returns. The other members serve only to settle --benchmark_out
  // and --benchmark_format after the last argument.
  CommandLine line;
  GoogleOutput googleOutput;
  // The last format given was --benchmark_format=console: Google
  // Benchmark's console shows its table alone, so the report is left out.
  bool googleConsole = false;
};

// A file name, which may not be empty, into `path`.
const char* TakeFile(std::string_view value, std::string& path) {
  // An empty path means "not given" when ParseCommandLine looks for two outputs of one kind, so
  // "--json=" must not pass as a name. --commit, --branch, --machine and --store share this check
  // and its wording.
  if (value.empty()) {
    return "a file name";
  }
  path = std::string(value);
  return nullptr;
}

const char* TakeBool(std::string_view value, bool& flag) {
  return ParseBool(value, flag) ? nullptr : "true or false";
}

const char* TakeTimeUnit(std::string_view value, Reading& r) {
  return ParseTimeUnit(value, r.line.options.timeUnit) ? nullptr : "ns, us, ms or s";
}

// 0, the default, may be given in any spelling ("0", "0.0", "0e0").
const char* TakeWarmup(std::string_view value, Options& options) {
  // The lambda captures nothing, so it converts to the plain function pointer that ParseNumber
  // takes. It admits zero, which ValidSeconds refuses.
  const auto none = [](double seconds) { return seconds == 0.0 || ValidSeconds(seconds); };
  if (!ParseNumber(value, none, options.warmupSeconds)) {
    return "0 or a positive number of seconds";
  }
  // "-0" parses to negative zero, which compares equal to 0.0 and therefore passes the check
  // above. Storing a plain 0.0 keeps the sign out of any text made from the value.
  options.warmupSeconds = options.warmupSeconds == 0.0 ? 0.0 : options.warmupSeconds;  // not -0
  return nullptr;
}

// A Google Benchmark flag that nothing here corresponds to: its value is
// checked, and changes nothing.
const char* TakeIgnoredBool(std::string_view value, Reading& /*unused*/) {
  // The parsed value is dropped, but a malformed one such as "--benchmark_counters_tabular=maybe"
  // still ends in a usage error.
  bool ignored = false;
  return TakeBool(value, ignored);
}

const char* TakeSamples(std::string_view value, Reading& r) {
  Options& options = r.line.options;
  // The range starts at 1 although 0 is a legal value in code, where it means automatic sampling.
  // On the command line, that is had by leaving the option out.
  return ParseUnsigned(value, 1, measuring::kMaximumAutoSamples, options.samples)
             ? nullptr
             : kMinSamplesExpected;
}

// Every option of zorvik::Main, in the order --help lists them; Google
// Benchmark's spellings, which --help names in a paragraph, follow.
const std::vector<OptionRow<Reading>>& MainOptions() {
  // Built on the first call and kept until the program ends, so the row pointers that FindOption
  // returns stay valid. Lookup takes the first row of a name. A row with an empty usage is parsed,
  // but neither listed by --help nor offered as a "did you mean".
  static const std::vector<OptionRow<Reading>> rows = {
      {"--filter", OptionShape::Valued, "--filter=REGEX",
       "run the entries whose Group.Name contains a match of\n"
       "REGEX (ECMAScript's syntax without back-references\n"
       "or look-around); a leading '-' inverts it. A\n"
       "selected benchmark also runs the baseline it compares\n"
       "with.",
       [](std::string_view value, Reading& r) -> const char* {
         // The text is stored as it came: neither the expression nor a leading '-' is examined
         // here, so a bad pattern does not show up as a malformed value of this option.
         r.line.options.filter = std::string(value);
         return nullptr;
       }},
      {"--list", OptionShape::Flag, "--list", "print the selected entries' names and run nothing",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.list = true;
         return nullptr;
       }},
      {"--dry-run", OptionShape::Flag, "--dry-run",
       "run each selected entry's SetUp, one call and\n"
       "TearDown, time nothing, and exit with 1 when one fails",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.dryRun = true;
         return nullptr;
       }},
      {"--format", OptionShape::Valued, "--format=FORMAT",
       "what standard output carries: console (default: the\n"
       "report and the summary), json (the JSON document\n"
       "alone), csv (a row per figure of each entry) or\n"
       "markdown (the summary as a table); with any but\n"
       "console, the report goes to standard error",
       [](std::string_view value, Reading& r) -> const char* {
         // The later of --format and --benchmark_format decides: "--benchmark_format=console
         // --format=console" shows the report again, while the reverse order leaves it out.
         r.googleConsole = false;
         return ParseFormat(value, true, r.line.options.format) ? nullptr
                                                                : "console, json, csv or markdown";
       }},
      {"--json", OptionShape::Valued, "--json=FILE", "also write the results to FILE as JSON",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.jsonPath); }},
      {"--csv", OptionShape::Valued, "--csv=FILE", "also write the figures to FILE as CSV",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.csvPath); }},
      {"--html", OptionShape::Valued, "--html=FILE",
       "also write the results to FILE as an HTML page with\n"
       "a chart of each group, for a browser",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.htmlPath); }},
      {"--time-unit", OptionShape::Valued, "--time-unit=UNIT",
       "ns, us, ms or s: the unit of the summary's times and\n"
       "of the JSON's and CSV's (default: the summary picks\n"
       "one per figure, the files write ns)",
       TakeTimeUnit},
      {"--context", OptionShape::Valued, "--context=KEY=VALUE",
       "add the pair to the JSON's context and the page's\n"
       "header; may be given more than once",
       [](std::string_view value, Reading& r) { return AddContextPair(value, r.line.options); }},
      {"--color", OptionShape::Valued, "--color=WHEN",
       "auto (default: on a terminal, unless NO_COLOR is set),\n"
       "always or never",
       [](std::string_view value, Reading& r) { return TakeColor(value, r.line.options.color); }},
      {"--min-time", OptionShape::Valued, "--min-time=SECONDS",
       "automatic sampling's floor of summed sample time\n"
       "(default " +
           ShortestText(kDefaultMinTimeSeconds) + ")",
       [](std::string_view value, Reading& r) {
         return TakeSeconds(value, r.line.options.minTimeSeconds);
       }},
      {"--min-samples", OptionShape::Valued, "--min-samples=N",
       "automatic sampling's floor of samples (default " + std::to_string(kDefaultMinSamples) + ")",
       [](std::string_view value, Reading& r) {
         Options& options = r.line.options;
         // ParseUnsigned only has to find a whole number here; ValidMinSamples then applies the
         // same range that OptionsError uses. A refused 0 is in the field by then, which does no
         // harm because the whole line becomes a usage error.
         return ParseUnsigned(value, 0, kLargest, options.minSamples) &&
                        ValidMinSamples(options.minSamples)
                    ? nullptr
                    : kMinSamplesExpected;
       }},
      {"--samples", OptionShape::Valued, "--samples=N",
       "every entry declared with automatic sampling takes\n"
       "exactly N samples (default: automatic sampling)",
       TakeSamples},
      {"--sample-time", OptionShape::Valued, "--sample-time=SECONDS",
       "how long one sample lasts for entries declared with\n"
       "zorvik::kAutoOps calls per sample (default " +
           ShortestText(kDefaultSampleTimeSeconds) + ")",
       [](std::string_view value, Reading& r) {
         return TakeSeconds(value, r.line.options.sampleTimeSeconds);
       }},
      {"--warmup", OptionShape::Valued, "--warmup=SECONDS",
       "run each entry's body, untimed and unrecorded, for\n"
       "SECONDS before its first sample (default " +
           ShortestText(kDefaultWarmupSeconds) + ")",
       [](std::string_view value, Reading& r) { return TakeWarmup(value, r.line.options); }},
      {"--affinity", OptionShape::Valued, "--affinity=CPU",
       "pin the measuring thread to CPU (counted from 0); with\n"
       "a list (0-3, 0,2,4), each thread of a threaded entry\n"
       "on a CPU of its own, the measuring thread on the first",
       [](std::string_view value, Reading& r) -> const char* {
         if (!ParseCpuList(value, r.line.options.affinityCpus)) {
           return "a CPU number from 0 to 1023, or a list of them such as 0-3";
         }
         // The single-CPU setting follows the list's first entry, so both must be set together.
         // front() needs a list that is not empty, so ParseCpuList may return true only after
         // storing at least one CPU.
         r.line.options.affinity = r.line.options.affinityCpus.front();
         return nullptr;
       }},
      {"--compare", OptionShape::Valued, "--compare=FILE",
       "after the run, compare it with the results saved in\n"
       "FILE (zorvik's or Google Benchmark's JSON): medians,\n"
       "change and a Mann-Whitney U test per entry",
       [](std::string_view value, Reading& r) {
         return TakeFile(value, r.line.options.comparePath);
       }},
      {"--fail-above", OptionShape::Valued, "--fail-above=PERCENT",
       "with --compare: exit with status 3 when an entry is\n"
       "slower by more than PERCENT with p below --alpha\n"
       "(counted: has more instructions by more than PERCENT)",
       [](std::string_view value, Reading& r) { return TakeFailAbove(value, r.line.options); }},
      {"--alpha", OptionShape::Valued, "--alpha=P",
       "the U test's significance level, between 0 and 1\n"
       "(default " +
           ShortestText(kDefaultAlpha) + ")",
       [](std::string_view value, Reading& r) { return TakeAlpha(value, r.line.options); }},
      {"--interleave", OptionShape::Flag, "--interleave",
       "sample each group's benchmarks and their baselines in\n"
       "rounds, one sample each per round, and compare them\n"
       "per call from the same rounds",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.interleave = true;
         return nullptr;
       }},
      {"--drop-interrupted", OptionShape::Flag, "--drop-interrupted",
       "leave the samples that the system interrupted (an\n"
       "involuntary context switch or a CPU migration while\n"
       "timed) out of the figures; all kept if all were",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.dropInterrupted = true;
         return nullptr;
       }},
      {"--seed", OptionShape::Valued, "--seed=N",
       "the seed of the rounds' shuffled order (default " + std::to_string(kDefaultSeed) + ")",
       [](std::string_view value, Reading& r) {
         // Any 64-bit value is a seed, 0 included; the only refusals are text that is not all
         // digits and numbers too large for the type.
         return ParseUnsigned(value, 0, kLargest, r.line.options.seed) ? nullptr : "a whole number";
       }},
      {"--processes", OptionShape::Valued, "--processes=N",
       "run the selected entries in N fresh processes of this\n"
       "program, one after another, and give each entry's\n"
       "figure over processes (default " +
           std::to_string(kDefaultProcesses) +
           "; 5 or more for\n"
           "--compare to test the spread between processes)",
       [](std::string_view value, Reading& r) {
         return TakeProcesses(value, r.line.options.processes);
       }},
      {"--store", OptionShape::Valued, "--store=PATH|URL",
       "also record the run in a store: a SQLite file, made\n"
       "on first use, or a postgresql://... server (see\n"
       "zorvik-history)",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.storeUrl); }},
      {"--commit", OptionShape::Valued, "--commit=SHA",
       "the commit the stored run is filed under (default:\n"
       "ZORVIK_COMMIT, else git's HEAD here)",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.commit); }},
      {"--branch", OptionShape::Valued, "--branch=NAME",
       "the branch the stored run is filed under (default:\n"
       "ZORVIK_BRANCH, else git's branch here)",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.branch); }},
      {"--machine", OptionShape::Valued, "--machine=NAME",
       "the machine the stored run is filed under (default:\n"
       "the host's name)",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.line.options.machine); }},
      {"--measure", OptionShape::Valued, "--measure=WHAT",
       "time (default), instructions or cache: count each\n"
       "entry's instructions per call under valgrind's\n"
       "callgrind, in one worker process, " +
           std::to_string(kDefaultCountedSamples) +
           " samples after a\n"
           "first left out; cache: with its cache simulation, the\n"
           "L1, LL and RAM hits and estimated cycles per call too",
       [](std::string_view value, Reading& r) -> const char* {
         // Whether the choice goes with --processes is left to OptionsError, since either option
         // may come first on the line.
         if (value == "time") {
           r.line.options.measure = Measure::Time;
         } else if (value == "instructions") {
           r.line.options.measure = Measure::Instructions;
         } else if (value == "cache") {
           r.line.options.measure = Measure::Cache;
         } else {
           return "time, instructions or cache";
         }
         return nullptr;
       }},
      {"--valgrind", OptionShape::Valued, "--valgrind=PATH",
       "with --measure=instructions or cache: valgrind's path\n"
       "(default: the one on PATH)",
       [](std::string_view value, Reading& r) {
         return TakeFile(value, r.line.options.valgrindPath);
       }},
      {"--no-summary", OptionShape::Flag, "--no-summary",
       "leave out the summary of figures and warnings that\n"
       "follows the report",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.summary = false;
         return nullptr;
       }},
      {"--quiet", OptionShape::Flag, "--quiet",
       "leave out the report: the summary (or what\n"
       "--format chose) alone",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         r.line.options.quiet = true;
         return nullptr;
       }},
      {"--help", OptionShape::Flag, "-h, --help", "print this help and exit",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         // Set without looking at the present action, so it replaces an earlier --version. Reading
         // goes on after it, and a malformed argument further along still turns the line into a
         // usage error.
         r.line.action = Action::Help;
         return nullptr;
       }},
      {"-h", OptionShape::Flag, "", "",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         // A row of its own because FindOption compares whole names. Its usage is empty since the
         // --help row already shows both spellings.
         r.line.action = Action::Help;
         return nullptr;
       }},
      {"--version", OptionShape::Flag, "--version", "print zorvik's version and exit",
       [](std::string_view /*value*/, Reading& r) -> const char* {
         // --help wins, wherever it stands.
         if (r.line.action != Action::Help) {
           // Reached only when no help option came earlier; one that comes later overwrites this
           // action, so the order of the two does not matter.
           r.line.action = Action::Version;
         }
         return nullptr;
       }},
      // Google Benchmark's spellings.
      {"--benchmark_filter", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         // Google Benchmark's word for every entry, where zorvik leaves it empty.
         r.line.options.filter = value == "all" ? std::string() : std::string(value);
         return nullptr;
       }},
      {"--benchmark_list_tests", OptionShape::FlagOrValued, "", "",
       [](std::string_view value, Reading& r) { return TakeBool(value, r.line.options.list); }},
      {"--benchmark_dry_run", OptionShape::FlagOrValued, "", "",
       [](std::string_view value, Reading& r) { return TakeBool(value, r.line.options.dryRun); }},
      {"--benchmark_format", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         if (!ParseFormat(value, false, r.line.options.format)) {
           return "console, json or csv";
         }
         // Set from the value each time, so a later "--benchmark_format=json" clears it again. The
         // report itself is switched off in ParseCommandLine, once the last format is known.
         r.googleConsole = value == "console";
         return nullptr;
       }},
      {"--benchmark_out", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) { return TakeFile(value, r.googleOutput.path); }},
      {"--benchmark_out_format", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         if (value == "json") {
           r.googleOutput.format = GoogleOutputFormat::Json;
         } else if (value == "csv") {
           r.googleOutput.format = GoogleOutputFormat::Csv;
         } else if (value == "console") {
           // Console output has no path option in this table: ParseCommandLine puts the file name
           // into `summaryPath` for it.
           r.googleOutput.format = GoogleOutputFormat::Console;
         } else {
           return "json, console or csv";
         }
         return nullptr;
       }},
      // Empty, Google Benchmark's default, leaves the unit as it is.
      {"--benchmark_time_unit", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) {
         // The test for empty has to come first, because TakeTimeUnit would refuse "" as an
         // unknown unit.
         return value.empty() ? nullptr : TakeTimeUnit(value, r);
       }},
      {"--benchmark_context", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         // Google Benchmark takes the pairs in one list, separated by commas;
         // its default, an empty list, has none.
         if (value.empty()) {
           return nullptr;
         }
         // Takes one pair per round: "a=1,b=2" adds "a=1", drops four characters and then adds
         // "b=2", where no comma is left. A trailing comma leaves an empty last piece, which
         // AddContextPair refuses. A value with a comma in it needs --context, which does not
         // split.
         for (;;) {
           const std::size_t comma = value.find(',');
           if (const char* expected = AddContextPair(value.substr(0, comma), r.line.options)) {
             // Compared as text, since two equal literals need not share an address. Only the
             // complaint about the form is reworded to show the list; those about a key pass
             // through unchanged.
             return std::string_view(expected) == "KEY=VALUE" ? "KEY=VALUE[,KEY=VALUE]..."
                                                              : expected;
           }
           if (comma == std::string_view::npos) {
             return nullptr;
           }
           value.remove_prefix(comma + 1);
         }
       }},
      {"--benchmark_color", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         bool on = false;
         if (value == "auto") {
           // "auto" is handled before ParseBool, which knows only the two-way spellings. "yes" and
           // "1" therefore mean always, "no" and "0" never.
           r.line.options.color = ColorMode::Auto;
         } else if (ParseBool(value, on)) {
           r.line.options.color = on ? ColorMode::Always : ColorMode::Never;
         } else {
           return "auto, true or false";
         }
         return nullptr;
       }},
      {"--benchmark_min_time", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) -> const char* {
         Options& options = r.line.options;
         // Google Benchmark writes a number of calls with an 'x' after it,
         // and seconds with an 's' after them.
         if (!value.empty() && value.back() == 'x') {
           // The upper bound stops one short of kAutoOps, the marker value that OptionsError
           // refuses in this field. "100x" stores 100, and "x" alone leaves an empty text, which
           // ParseUnsigned does not take. The time floor stays as it was.
           return ParseUnsigned(value.substr(0, value.size() - 1), 1, kAutoOps - 1,
                                options.autoCallsPerSample)
                      ? nullptr
                      : kGoogleMinTimeExpected;
         }
         // A single 's' is removed because ParseNumber wants the whole text to be a number: "0.5s"
         // and "0.5" both give 0.5, while "s" and "1ss" are refused.
         if (!value.empty() && value.back() == 's') {
           value.remove_suffix(1);
         }
         return ParseNumber(value, ValidSeconds, options.minTimeSeconds) ? nullptr
                                                                         : kGoogleMinTimeExpected;
       }},
      {"--benchmark_min_warmup_time", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& r) {
         // As with --benchmark_min_time, the suffix may be left out. TakeWarmup then also accepts
         // zero, so "0s" asks for no warm-up.
         if (!value.empty() && value.back() == 's') {
           value.remove_suffix(1);
         }
         return TakeWarmup(value, r.line.options);
       }},
      {"--benchmark_enable_random_interleaving", OptionShape::FlagOrValued, "", "",
       [](std::string_view value, Reading& r) {
         return TakeBool(value, r.line.options.interleave);
       }},
      {"--benchmark_display_aggregates_only", OptionShape::FlagOrValued, "", "", TakeIgnoredBool},
      {"--benchmark_report_aggregates_only", OptionShape::FlagOrValued, "", "", TakeIgnoredBool},
      {"--benchmark_repetitions", OptionShape::Valued, "", "", TakeSamples},
      // The summary already gives each counter a column of its own.
      {"--benchmark_counters_tabular", OptionShape::FlagOrValued, "", "", TakeIgnoredBool},
      {"--benchmark_perf_counters", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& /*unused*/) -> const char* {
         // Every value but the empty one is refused, and the returned text doubles as the
         // explanation, read after "is not" in the error line.
         return value.empty() ? nullptr
                              : "empty: zorvik reads no performance counters "
                                "(--measure=instructions counts instructions)";
       }},
      // Google Benchmark's logging, which zorvik's report has no levels of.
      {"--v", OptionShape::Valued, "", "",
       [](std::string_view value, Reading& /*unused*/) -> const char* {
         // ParseUnsigned takes no sign, so one minus is dropped first: "-2" is checked as 2. The
         // level is only validated and then forgotten.
         if (!value.empty() && value.front() == '-') {
           value.remove_prefix(1);
         }
         std::uint64_t level = 0;
         return ParseUnsigned(value, 0, std::numeric_limits<std::int32_t>::max(), level)
                    ? nullptr
                    : "a whole number";
       }},
  };
  return rows;
}

}  // namespace

std::string ShortestText(double value) {
  // Without a precision, std::to_chars writes the fewest digits that read back as the same double,
  // so 0.05 stays "0.05". The longest such text has 24 characters, so the buffer is large enough
  // and the result's error code needs no test.
  std::array<char, 32> text{};
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value);
  // to_chars writes no terminating null, so the string is built from the range up to `result.ptr`.
  return {text.data(), result.ptr};
}

// Applies the ranges to the finished Options, however they were filled, and returns the first
// complaint or an empty string. Most single values from the command line have been checked by
// their rows; the combinations of options can be judged only here. Messages use the command line's
// names even for values set in code.
std::string OptionsError(const Options& options) {
  if (!ValidSeconds(options.minTimeSeconds)) {
    return Malformed("--min-time", ShortestText(options.minTimeSeconds), kSecondsExpected);
  }
  if (!ValidMinSamples(options.minSamples)) {
    return Malformed("--min-samples", std::to_string(options.minSamples), kMinSamplesExpected);
  }
  // 0, in code, leaves automatic sampling on.
  if (options.samples > measuring::kMaximumAutoSamples) {
    // Only the upper limit is tested, unlike for `minSamples`, where 0 is an error as well.
    return Malformed("--samples", std::to_string(options.samples), kMinSamplesExpected);
  }
  if (!ValidSeconds(options.sampleTimeSeconds)) {
    return Malformed("--sample-time", ShortestText(options.sampleTimeSeconds), kSecondsExpected);
  }
  // kAutoOps itself would ask for calls per sample again.
  if (options.autoCallsPerSample == kAutoOps) {
    return Malformed("--benchmark_min_time", std::to_string(options.autoCallsPerSample) + "x",
                     kGoogleMinTimeExpected);
  }
  // An unset limit is skipped, as there is nothing to check; the value is read only when one is
  // present.
  if (options.failAbovePercent && !ValidPercent(*options.failAbovePercent)) {
    return Malformed("--fail-above", ShortestText(*options.failAbovePercent), kPercentExpected);
  }
  if (!ValidAlpha(options.alpha)) {
    return Malformed("--alpha", ShortestText(options.alpha), kAlphaExpected);
  }
  if (options.processes == 0) {
    return Malformed("--processes", "0", kProcessesExpected);
  }
  // The default of one process cannot be told from an explicit "--processes=1", and both pass; the
  // clash starts at 2. The two options are compared after the whole line is read, so their order
  // is free.
  if (options.measure != Measure::Time && options.processes >= 2) {
    return options.measure == Measure::Cache
               ? "--measure=cache runs one worker process: counts need no --processes"
               : "--measure=instructions runs one worker process: counts need no --processes";
  }
  // Runs last, so it sees values whose own ranges have already been checked, and its answer, empty
  // or not, becomes the result.
  return GateOptionsError(options);
}

// Reads the arguments into a Reading, moves Google Benchmark's output file to its place, settles
// `quiet`, and checks the result as a whole. The steps depend on this order: the later ones need
// the last value of each option. Errors are never printed here; they come back as
// Action::UsageError with the text in `error`.
CommandLine ParseCommandLine(int argc, char** argv) {
  Reading reading;
  // An alias into `reading`, so what the rows' handlers store is seen here without copying it
  // back.
  CommandLine& line = reading.line;
  // The C runtime hands the arguments over as a pointer and a count.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv, argv + (argc > 0 ? argc : 0));
  // Changes `line` itself and returns a copy of it. A missing value, for instance, yields "zorvik:
  // --samples needs a value (see --help)".
  const auto usage = [&line](std::string error) {
    line.action = Action::UsageError;
    line.error = "zorvik: " + std::move(error) + " (see --help)";
    return line;
  };
  // An empty argument vector has no program name to take. The name is set before any option is
  // read, so a line that ends in a usage error carries it too.
  if (!arguments.empty()) {
    line.program = ProgramName(arguments[0]);
  }
  // Every argument is an option of the table.
  std::string error = ReadOptions(arguments, MainOptions(), reading,
                                  [](std::size_t /*index*/) { return std::size_t{0}; });
  // ReadOptions stops at its first error, so settings from the arguments before it remain in
  // `line` beside the error; the action tells the caller not to run with them.
  if (!error.empty()) {
    return usage(std::move(error));
  }
  const GoogleOutput& googleOutput = reading.googleOutput;
  if (!googleOutput.path.empty()) {
    const bool csv = googleOutput.format == GoogleOutputFormat::Csv;
    // A reference to the field that will receive the file name, so the test for a name already
    // there and the assignment below concern the same output.
    std::string& path = googleOutput.format == GoogleOutputFormat::Console
                            ? line.options.summaryPath
                        : csv ? line.options.csvPath
                              : line.options.jsonPath;
    // A name already there comes from --json, --csv or their like: "--json=a.json
    // --benchmark_out=b.json" is refused instead of dropping one file silently. No row writes
    // `summaryPath`, so the message needs wording for JSON and CSV alone.
    if (!path.empty()) {
      return usage("--benchmark_out=" + googleOutput.path + " and " + (csv ? "--csv=" : "--json=") +
                   path + " are two " + (csv ? "CSV" : "JSON") + " outputs; give one");
    }
    path = googleOutput.path;
  }
  // Has to wait until the whole line is read, because a later --format may have cleared the mark.
  // It only ever turns `quiet` on, so an explicit --quiet is kept.
  if (reading.googleConsole && line.options.format == OutputFormat::Console) {
    line.options.quiet = true;
  }
  // Runs whatever the action is: even "--help --measure=cache --processes=2" comes back as a usage
  // error.
  error = OptionsError(line.options);
  if (!error.empty()) {
    return usage(error);
  }
  return line;
}

std::string ProgramName(std::string_view path) {
  // Windows separates directories with either slash.
  const std::size_t slash = path.find_last_of("/\\");
  // "build/bin/bench" gives "bench", and a path without a slash is kept whole. A path that ends in
  // a slash, or an empty one, leaves nothing, and the library's own name stands in.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.empty() ? "zorvik" : std::string(name);
}

// The main list comes from the table, so a new row with a usage appears by itself. The paragraph
// on Google Benchmark's spellings is written by hand, because those rows have no usage: adding or
// changing one means editing this text too. The same goes for the exit statuses at the end.
std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Runs the program's baselines and benchmarks and prints the report. Each entry\n"
         "needs a name of its own: two entries of one Group.Name are a usage error.\n"
         "\n" +
         OptionList(MainOptions()) +
         "\n"
         "Google Benchmark's spellings are accepted too:\n"
         "  --benchmark_filter=REGEX (all: every entry), --benchmark_list_tests,\n"
         "  --benchmark_dry_run, --benchmark_format=console|json|csv (console: the\n"
         "  summary alone), --benchmark_out=FILE with\n"
         "  --benchmark_out_format=json|console|csv (console: the summary),\n"
         "  --benchmark_repetitions=N (--samples), --benchmark_time_unit=UNIT,\n"
         "  --benchmark_context=KEY=VALUE[,KEY=VALUE]...,\n"
         "  --benchmark_color=auto|true|false, --benchmark_min_time=SECONDS[s] or\n"
         "  =Nx (N calls per sample for zorvik::kAutoOps entries),\n"
         "  --benchmark_min_warmup_time=SECONDS[s] (--warmup),\n"
         "  --benchmark_enable_random_interleaving (--interleave);\n"
         "  --benchmark_display_aggregates_only, --benchmark_report_aggregates_only,\n"
         "  --benchmark_counters_tabular and --v=N, which change nothing;\n"
         "  --benchmark_perf_counters takes no events here.\n"
         "\n" +
         ExitStatusParagraph({
             {runner::kSuccessStatus, "when every entry ran and every output was written"},
             {runner::kFailedStatus,
              "when an entry failed, an output or standard output could not be written, or a "
              "body called exit"},
             {runner::kUsageStatus,
              "for a usage error, a --compare file that cannot be used, or a comparison in "
              "which no entry has times on both sides"},
             {runner::kSlowerStatus, "when --fail-above failed the run"},
             {runner::kSignalStatusBase,
              "when SIGINT, SIGTERM or SIGHUP came before the program ended"},
         });
}

}  // namespace cli
}  // namespace zorvik
