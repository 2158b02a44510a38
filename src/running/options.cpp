// Parsing and checking of zorvik::Main's options.
#include "running/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "measuring/sampling.h"
#include "running/gate.h"
#include "zorvik/registration.h"

namespace zorvik {
namespace runner {

namespace {

// Options that are given a value after '=' or as the next argument.
enum class Valued {
  // Spellings whose values are read alike share an enumerator, as --time-unit and
  // --benchmark_time_unit do. A Google spelling has its own where its syntax or its effect
  // differs.
  Filter,
  GoogleFilter,
  Json,
  GoogleOut,
  Html,
  OutFormat,
  Format,
  GoogleFormat,
  Csv,
  TimeUnit,
  DryRun,
  Context,
  GoogleContext,
  Interleave,
  Color,
  GoogleColor,
  MinTime,
  GoogleMinTime,
  MinSamples,
  SampleTime,
  Warmup,
  GoogleWarmup,
  Affinity,
  Seed,
  ListTests,
  Aggregates,
  Compare,
  FailAbove,
  Alpha,
  Processes,
};

// The name includes the leading dashes and is compared with the text before the first '='.
struct ValuedOption {
  std::string_view name;
  Valued which;
};

// ParseCommandLine looks names up here and passes the enumerator to Apply. Names are compared in
// full, so "--min" does not stand for "--min-time". A new option needs a row here, an enumerator,
// a case in Apply and its lines in HelpText.
constexpr std::array<ValuedOption, 34> kValued = {{
    {"--filter", Valued::Filter},
    {"--benchmark_filter", Valued::GoogleFilter},
    {"--json", Valued::Json},
    {"--benchmark_out", Valued::GoogleOut},
    {"--format", Valued::Format},
    {"--benchmark_format", Valued::GoogleFormat},
    {"--csv", Valued::Csv},
    {"--time-unit", Valued::TimeUnit},
    {"--benchmark_time_unit", Valued::TimeUnit},
    {"--benchmark_dry_run", Valued::DryRun},
    {"--context", Valued::Context},
    {"--benchmark_context", Valued::GoogleContext},
    {"--benchmark_enable_random_interleaving", Valued::Interleave},
    {"--html", Valued::Html},
    {"--benchmark_out_format", Valued::OutFormat},
    {"--color", Valued::Color},
    {"--benchmark_color", Valued::GoogleColor},
    {"--min-time", Valued::MinTime},
    {"--benchmark_min_time", Valued::GoogleMinTime},
    {"--min-samples", Valued::MinSamples},
    {"--sample-time", Valued::SampleTime},
    {"--warmup", Valued::Warmup},
    {"--benchmark_min_warmup_time", Valued::GoogleWarmup},
    {"--affinity", Valued::Affinity},
    {"--seed", Valued::Seed},
    {"--benchmark_list_tests", Valued::ListTests},
    {"--benchmark_display_aggregates_only", Valued::Aggregates},
    {"--benchmark_report_aggregates_only", Valued::Aggregates},
    {"--compare", Valued::Compare},
    {"--fail-above", Valued::FailAbove},
    {"--alpha", Valued::Alpha},
    {"--processes", Valued::Processes},
}};

// Google Benchmark's flags are booleans that may stand alone.
bool MayStandAlone(Valued which) {
  // Without '=' these options get the value "true" and leave the next argument alone. To switch
  // one off the value must be attached, as in "--benchmark_dry_run=false"; a separate "false"
  // would be read as an option of its own.
  return which == Valued::ListTests || which == Valued::Aggregates || which == Valued::DryRun ||
         which == Valued::Interleave;
}

// Google Benchmark's --benchmark_out names the file and --benchmark_out_format
// its format, in either order, so the two meet after the whole line is read.
struct GoogleOutput {
  // Empty means that --benchmark_out was not given, which is why Apply refuses an empty name for
  // it.
  std::string path;
  // JSON is written unless --benchmark_out_format says csv.
  bool csv = false;
};

// The words are matched in lower case only, and `value` keeps what it held when none matches.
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
// The upper bound is written out in words here, so the static_assert below ties it to the constant
// that ValidMinSamples tests.
constexpr const char* kMinSamplesExpected = "a whole number from 1 to 1000000";
constexpr const char* kPercentExpected = "a number of per cent, 0 or more";
constexpr const char* kAlphaExpected = "a number between 0 and 1";
constexpr const char* kProcessesExpected = "a whole number of 1 or more";
constexpr const char* kGoogleMinTimeExpected =
    "a positive number of seconds, or of calls followed by x";
// Stops the build when the cap moves, since the error text would then name a wrong limit.
static_assert(measuring::kMaximumAutoSamples == 1000000, "kMinSamplesExpected names the cap");

// std::from_chars reads "inf" and "nan" as numbers, so being finite has to be tested apart from
// being above zero.
bool ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

// The one place that holds the range: Apply uses it for the command line and OptionsError for
// options set in code.
bool ValidMinSamples(std::uint64_t samples) {
  return samples >= 1 && samples <= measuring::kMaximumAutoSamples;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Gives, for example, "--min-time: '0' is not a positive number of seconds". The program's name in
// front is added by the callers.
std::string Malformed(std::string_view name, std::string_view value, std::string_view expected) {
  return std::string(name) + ": " + Quoted(value) + " is not " + std::string(expected);
}

// The number must take up the whole text: "1.5q" stops at the q and is refused, as are an empty
// text and a leading space or plus sign. The output is written only on success, so a refused value
// leaves the default in place.
bool ParseSeconds(std::string_view text, double& seconds) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !ValidSeconds(value)) {
    return false;
  }
  seconds = value;
  return true;
}

// A whole number from `least` to `most`, digits only.
bool ParseWhole(std::string_view text, std::uint64_t least, std::uint64_t most,
                std::uint64_t& number) {
  // std::from_chars takes no sign for an unsigned type, so "-1" fails instead of wrapping round to
  // a huge number. A number too large for 64 bits is reported through `ec`, and both bounds are
  // inclusive.
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || value < least || value > most) {
    return false;
  }
  number = value;
  return true;
}

// `markdown` says whether that word is allowed: --format passes true, --benchmark_format passes
// false. An unknown word leaves `format` as it was.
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
  // Spellings are matched exactly and in lower case; the error text in Apply repeats this list and
  // has to follow it.
  constexpr std::array<std::pair<std::string_view, TimeUnit>, 4> kUnits = {{
      {"ns", TimeUnit::Nanoseconds},
      {"us", TimeUnit::Microseconds},
      {"ms", TimeUnit::Milliseconds},
      {"s", TimeUnit::Seconds},
  }};
  for (const auto& [spelling, which] : kUnits) {
    if (text == spelling) {
      unit = which;
      return true;
    }
  }
  return false;
}

// "KEY=VALUE" with a key that is not empty and none of the keys that zorvik
// writes into the JSON's context itself, which a second one would shadow.
// Returns what the text should have been, or nullptr once the pair is added.
const char* AddContextPair(std::string_view text, Options& options) {
  // These keys are compared whole; those that begin with "zorvik_" are refused as a group by the
  // prefix test below.
  constexpr std::array<std::string_view, 5> kOwnKeys = {"date", "host_name", "executable",
                                                        "num_cpus", "library_build_type"};
  // The first '=' ends the key, so the value may contain more of them: "flags=a=b" gives the key
  // "flags" and the value "a=b". The value may also be empty, the key may not.
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos) {
    return "KEY=VALUE";
  }
  const std::string_view key = text.substr(0, equals);
  // Searching backwards from position 0 can match only at the start, which makes this a test for
  // the prefix.
  if (key.rfind("zorvik_", 0) == 0 ||
      std::find(kOwnKeys.begin(), kOwnKeys.end(), key) != kOwnKeys.end()) {
    return "a pair whose key zorvik does not write itself";
  }
  // Pairs are appended, so a repeated option adds to the earlier ones instead of replacing them.
  options.context.emplace_back(key, text.substr(equals + 1));
  return nullptr;
}

// Applies one option's value; false with the error line when it is malformed.
bool Apply(Valued which, std::string_view name, std::string_view value, Options& options,
           GoogleOutput& googleOutput, std::string& error) {
  // Fills in the error line and returns false, so that a case can refuse its value with a single
  // return. The expected text completes the sentence "is not ...".
  const auto malformed = [&](std::string_view expected) {
    error = Malformed(name, value, expected);
    return false;
  };
  // An option given twice keeps its last value, apart from the context pairs, which add up. A
  // refused value may leave `options` partly changed, as when the second pair of a list is bad;
  // the caller then reports a usage error instead of running.
  switch (which) {
    case Valued::Filter:
      // Taken as written: under this spelling "all" is an ordinary pattern, while
      // --benchmark_filter turns it into no filter.
      options.filter = std::string(value);
      return true;
    case Valued::GoogleFilter:
      // Google Benchmark's word for every entry, where zorvik leaves it empty.
      options.filter = value == "all" ? std::string() : std::string(value);
      return true;
    case Valued::GoogleOut:
      if (value.empty()) {
        return malformed("a file name");
      }
      // Only remembered here. The format may still follow on the line, so ParseCommandLine chooses
      // between the JSON and the CSV path at the end.
      googleOutput.path = std::string(value);
      return true;
    case Valued::Csv:
      // An empty path in Options means that no file is wanted, so "--csv=" would otherwise be
      // dropped without a word. The same holds for --json, --html and --compare.
      if (value.empty()) {
        return malformed("a file name");
      }
      options.csvPath = std::string(value);
      return true;
    case Valued::Format:
      if (!ParseFormat(value, true, options.format)) {
        return malformed("console, json, csv or markdown");
      }
      return true;
    case Valued::GoogleFormat:
      if (!ParseFormat(value, false, options.format)) {
        return malformed("console, json or csv");
      }
      return true;
    case Valued::TimeUnit:
      if (!ParseTimeUnit(value, options.timeUnit)) {
        return malformed("ns, us, ms or s");
      }
      return true;
    case Valued::DryRun:
      if (!ParseBool(value, options.dryRun)) {
        return malformed("true or false");
      }
      return true;
    case Valued::Interleave:
      if (!ParseBool(value, options.interleave)) {
        return malformed("true or false");
      }
      return true;
    case Valued::Context:
      if (const char* expected = AddContextPair(value, options)) {
        return malformed(expected);
      }
      return true;
    case Valued::GoogleContext: {
      // Google Benchmark takes the pairs in one list, separated by commas.
      std::string_view rest = value;
      // For "a=1,b=2" the first round adds a=1 and drops the comma, and the second finds no comma,
      // adds b=2 and returns. A comma cannot be part of a value here: in "a=1,2" the piece "2" has
      // no '=' and is refused, as is the empty piece after a trailing comma.
      for (;;) {
        const std::size_t comma = rest.find(',');
        if (const char* expected = AddContextPair(rest.substr(0, comma), options)) {
          // Compared as text, not as pointers. A malformed pair is answered with the list form of
          // the syntax, while the message about reserved keys passes through unchanged.
          return malformed(std::string_view(expected) == "KEY=VALUE" ? "KEY=VALUE[,KEY=VALUE]..."
                                                                     : expected);
        }
        if (comma == std::string_view::npos) {
          return true;
        }
        rest.remove_prefix(comma + 1);
      }
    }
    case Valued::Json:
      if (value.empty()) {
        return malformed("a file name");
      }
      options.jsonPath = std::string(value);
      return true;
    case Valued::Html:
      if (value.empty()) {
        return malformed("a file name");
      }
      options.htmlPath = std::string(value);
      return true;
    case Valued::OutFormat:
      if (value != "json" && value != "csv") {
        return malformed("a format zorvik writes (json or csv)");
      }
      // Without --benchmark_out this has no effect, since the path decides whether anything is
      // written.
      googleOutput.csv = value == "csv";
      return true;
    case Valued::Color:
      if (value == "auto") {
        options.color = ColorMode::Auto;
      } else if (value == "always") {
        options.color = ColorMode::Always;
      } else if (value == "never") {
        options.color = ColorMode::Never;
      } else {
        return malformed("auto, always or never");
      }
      return true;
    case Valued::GoogleColor: {
      // Google's flag is a boolean with "auto" besides, so it maps to the three modes: "yes" or
      // "1" means always, "no" or "0" means never.
      bool on = false;
      if (value == "auto") {
        options.color = ColorMode::Auto;
      } else if (ParseBool(value, on)) {
        options.color = on ? ColorMode::Always : ColorMode::Never;
      } else {
        return malformed("auto, true or false");
      }
      return true;
    }
    case Valued::GoogleMinTime: {
      // Google Benchmark writes a number of calls with an 'x' after it, and
      // seconds with an 's' after them.
      if (!value.empty() && value.back() == 'x') {
        // "200x" sets 200 calls per sample and leaves the minimum time alone. "0x" falls below the
        // lower bound, and the upper one stops just short of kAutoOps, which would ask for an
        // automatic number again.
        if (!ParseWhole(value.substr(0, value.size() - 1), 1, kAutoOps - 1,
                        options.autoCallsPerSample)) {
          return malformed(kGoogleMinTimeExpected);
        }
        return true;
      }
      // The message quotes the value as given, unit and all.
      std::string_view seconds = value;
      // Both "0.5" and "0.5s" give half a second. Only a copy of the view is shortened, so `value`
      // stays whole for the message.
      if (!seconds.empty() && seconds.back() == 's') {
        seconds.remove_suffix(1);
      }
      if (!ParseSeconds(seconds, options.minTimeSeconds)) {
        return malformed(kGoogleMinTimeExpected);
      }
      return true;
    }
    case Valued::MinTime:
      if (!ParseSeconds(value, options.minTimeSeconds)) {
        return malformed(kSecondsExpected);
      }
      return true;
    case Valued::SampleTime:
      if (!ParseSeconds(value, options.sampleTimeSeconds)) {
        return malformed(kSecondsExpected);
      }
      return true;
    case Valued::GoogleWarmup:
      // Drops the unit, so "0s" becomes the "0" that the shared code below accepts, and "2s" is
      // read as 2.
      if (!value.empty() && value.back() == 's') {
        value.remove_suffix(1);
      }
      // From here on the two spellings are treated alike.
      [[fallthrough]];
    case Valued::Warmup:
      // 0 is the default, so it may be given.
      if (value != "0" && !ParseSeconds(value, options.warmupSeconds)) {
        return malformed("0 or a positive number of seconds");
      }
      // ParseSeconds refuses zero, so this text is handled apart. Storing it matters when an
      // earlier --warmup on the same line had set another value.
      if (value == "0") {
        options.warmupSeconds = 0.0;
      }
      return true;
    case Valued::Affinity: {
      std::uint64_t cpu = 0;
      // The upper bound also makes the cast below lossless, whatever the width of unsigned.
      if (!ParseWhole(value, 0, 1023, cpu)) {
        return malformed("a CPU number from 0 to 1023");
      }
      options.affinity = static_cast<unsigned>(cpu);
      return true;
    }
    case Valued::Seed:
      // The whole 64-bit range is allowed, 0 included, so only text that is not all digits or a
      // number that overflows is refused.
      if (!ParseWhole(value, 0, std::numeric_limits<std::uint64_t>::max(), options.seed)) {
        return malformed("a whole number");
      }
      return true;
    case Valued::MinSamples:
      // Parsed without a limit of its own, so that the range stays in ValidMinSamples alone. A
      // number out of range is already stored when it is refused, which does no harm as the line
      // ends in a usage error.
      if (!ParseWhole(value, 0, std::numeric_limits<std::uint64_t>::max(), options.minSamples) ||
          !ValidMinSamples(options.minSamples)) {
        return malformed(kMinSamplesExpected);
      }
      return true;
    case Valued::ListTests: {
      // Sets the same field as --list, so "--benchmark_list_tests=false" after --list switches the
      // listing off again.
      if (!ParseBool(value, options.list)) {
        return malformed("true or false");
      }
      return true;
    }
    case Valued::Aggregates: {
      // The value is checked and then dropped: the two aggregate options are accepted but change
      // nothing.
      bool ignored = false;
      if (!ParseBool(value, ignored)) {
        return malformed("true or false");
      }
      return true;
    }
    case Valued::Compare:
      if (value.empty()) {
        return malformed("a file name");
      }
      options.comparePath = std::string(value);
      return true;
    case Valued::FailAbove: {
      // Read into a local first because the option is an optional: assigning it is what marks a
      // limit as given, and a limit of 0 differs from none.
      double percent = 0.0;
      if (!ParsePercent(value, percent)) {
        return malformed(kPercentExpected);
      }
      options.failAbovePercent = percent;
      return true;
    }
    case Valued::Alpha:
      if (!ParseAlpha(value, options.alpha)) {
        return malformed(kAlphaExpected);
      }
      return true;
    case Valued::Processes:
      // 0 is refused here, and OptionsError repeats the test for options set in code.
      if (!ParseWhole(value, 1, std::numeric_limits<std::uint64_t>::max(), options.processes)) {
        return malformed(kProcessesExpected);
      }
      return true;
  }
  // The cases above cover the enumerators and each ends in a return, so only a value outside the
  // enumeration would get here.
  return true;
}

}  // namespace

std::string ShortestText(double value) {
  // The shortest text that reads back as the same double needs at most 24 characters, so the
  // buffer is large enough and the error code needs no check. 0.05 comes out as "0.05", not with
  // 17 digits.
  std::array<char, 32> text{};
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value);
  // std::to_chars writes no terminating zero, so the string is built from the start and end
  // pointers.
  return {text.data(), result.ptr};
}

// Returns the first problem found, or an empty string when there is none. ParseCommandLine calls
// it after the whole line is read and Main calls it again, so options set in code are held to the
// same ranges; the messages name the command line's option in both cases.
std::string OptionsError(const Options& options) {
  if (!ValidSeconds(options.minTimeSeconds)) {
    return Malformed("--min-time", ShortestText(options.minTimeSeconds), kSecondsExpected);
  }
  if (!ValidMinSamples(options.minSamples)) {
    return Malformed("--min-samples", std::to_string(options.minSamples), kMinSamplesExpected);
  }
  if (!ValidSeconds(options.sampleTimeSeconds)) {
    return Malformed("--sample-time", ShortestText(options.sampleTimeSeconds), kSecondsExpected);
  }
  // kAutoOps itself would ask for calls per sample again.
  if (options.autoCallsPerSample == kAutoOps) {
    return Malformed("--benchmark_min_time", std::to_string(options.autoCallsPerSample) + "x",
                     kGoogleMinTimeExpected);
  }
  // Tested only when a limit was given; without one there is nothing to check.
  if (options.failAbovePercent && !ValidPercent(*options.failAbovePercent)) {
    return Malformed("--fail-above", ShortestText(*options.failAbovePercent), kPercentExpected);
  }
  if (!ValidAlpha(options.alpha)) {
    return Malformed("--alpha", ShortestText(options.alpha), kAlphaExpected);
  }
  if (options.processes == 0) {
    return Malformed("--processes", "0", kProcessesExpected);
  }
  // Asked last, when the values tested above are known to be in range.
  return GateOptionsError(options);
}

// Reads the arguments from left to right and stops at the first error. Help and version are only
// noted, and reading goes on, so a bad option after --help still gives a usage error. What depends
// on several options is settled after the loop.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  // The C runtime hands the arguments over as a pointer and a count.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv, argv + (argc > 0 ? argc : 0));
  // Turns the line into a usage error whatever action was noted before, and returns a copy of it.
  // The prefix and the hint are added here, so Main prints the text as it is.
  const auto usage = [&line](std::string error) {
    line.action = Action::UsageError;
    line.error = "zorvik: " + std::move(error) + " (see --help)";
    return line;
  };
  // A program can be started with no arguments at all, not even its name; `program` then keeps its
  // initial value.
  if (!arguments.empty()) {
    line.program = ProgramName(arguments[0]);
  }
  GoogleOutput googleOutput;
  // Starts at 1 because argument 0 is the program's name. The index also moves inside the loop
  // when an option takes the next argument as its value.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.action = Action::Help;
      continue;
    }
    if (argument == "--version") {
      // Help wins over version in either order: it overwrites a version noted before and is not
      // replaced by one that follows.
      if (line.action != Action::Help) {
        line.action = Action::Version;
      }
      continue;
    }
    if (argument == "--list") {
      // These plain switches match the whole argument only. With a value attached, as in
      // "--list=true", the text misses these tests and goes on to the table.
      line.options.list = true;
      continue;
    }
    if (argument == "--interleave") {
      line.options.interleave = true;
      continue;
    }
    if (argument == "--dry-run") {
      line.options.dryRun = true;
      continue;
    }
    if (argument == "--no-summary") {
      line.options.summary = false;
      continue;
    }
    // Not in the help: the option a worker process is started with.
    if (argument.substr(0, kWorkerResults.size()) == kWorkerResults) {
      // What follows the prefix is the file's name, and it must be attached: the next argument is
      // not taken in its place.
      line.workerResults = std::string(argument.substr(kWorkerResults.size()));
      if (line.workerResults.empty()) {
        return usage(std::string(kWorkerResults) + " needs a file name");
      }
      continue;
    }
    // Only the first '=' separates, so "--filter=a=b" gives the value "a=b". With no '=' the name
    // is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const ValuedOption* option = nullptr;
    for (const ValuedOption& candidate : kValued) {
      if (candidate.name == name) {
        option = &candidate;
      }
    }
    if (option == nullptr) {
      return usage("unknown option " + Quoted(argument));
    }
    std::string_view value;
    // An attached value comes first, even an empty one: "--filter=" sets an empty filter and
    // leaves the next argument alone.
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (MayStandAlone(option->which)) {
      value = "true";
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it begins with, so "--filter -Slow" reaches the
      // inverted form of the filter. Moving the index keeps it from being read as an option too.
      value = arguments[++i];
    } else {
      return usage(std::string(name) + " needs a value");
    }
    std::string error;
    if (!Apply(option->which, name, value, line.options, googleOutput, error)) {
      return usage(error);
    }
  }
  // Done after the loop because path and format may come in either order. "--benchmark_out=r
  // --benchmark_out_format=csv" sets the CSV path, and without a format the JSON path; a path from
  // --csv or --json for the same kind is replaced.
  if (!googleOutput.path.empty()) {
    (googleOutput.csv ? line.options.csvPath : line.options.jsonPath) = googleOutput.path;
  }
  // Checks the finished options together, as Apply has seen them only one at a time.
  const std::string error = OptionsError(line.options);
  if (!error.empty()) {
    return usage(error);
  }
  return line;
}

std::string ProgramName(std::string_view path) {
  // Windows separates directories with either slash.
  const std::size_t slash = path.find_last_of("/\\");
  // "build/bench.exe" gives "bench.exe", with the extension kept. A path without a slash is used
  // whole.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // A path that is empty or ends in a slash leaves no name, and the help text still needs one to
  // print.
  return name.empty() ? "zorvik" : std::string(name);
}

// Only the program's name is filled in. The defaults, ranges and exit statuses are plain text, so
// a change to them elsewhere must be repeated here by hand.
std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Runs the program's baselines and benchmarks and prints the report.\n"
         "\n"
         "  --filter=REGEX        run the entries whose Group.Name contains a match of\n"
         "                        REGEX (ECMAScript's syntax without back-references\n"
         "                        or look-around); a leading '-' inverts it. A\n"
         "                        selected benchmark also runs the baseline it compares\n"
         "                        with.\n"
         "  --list                print the selected entries' names and run nothing\n"
         "  --dry-run             run each selected entry's SetUp, one call and\n"
         "                        TearDown, time nothing, and exit with 1 when one fails\n"
         "  --format=FORMAT       what standard output carries: console (default: the\n"
         "                        report and the summary), json (the JSON document\n"
         "                        alone), csv (a row per figure of each entry) or\n"
         "                        markdown (the summary as a table); with any but\n"
         "                        console, the report goes to standard error\n"
         "  --json=FILE           also write the results to FILE as JSON\n"
         "  --csv=FILE            also write the figures to FILE as CSV\n"
         "  --html=FILE           also write the results to FILE as an HTML page with\n"
         "                        a chart of each group, for a browser\n"
         "  --time-unit=UNIT      ns, us, ms or s: the unit of the summary's times and\n"
         "                        of the JSON's and CSV's (default: the summary picks\n"
         "                        one per figure, the files write ns)\n"
         "  --context=KEY=VALUE   add the pair to the JSON's context and the page's\n"
         "                        header; may be given more than once\n"
         "  --color=WHEN          auto (default: on a terminal, unless NO_COLOR is set),\n"
         "                        always or never\n"
         "  --min-time=SECONDS    automatic sampling's floor of summed sample time\n"
         "                        (default 1)\n"
         "  --min-samples=N       automatic sampling's floor of samples (default 30)\n"
         "  --sample-time=SECONDS how long one sample lasts for entries declared with\n"
         "                        zorvik::kAutoOps calls per sample (default 0.01)\n"
         "  --warmup=SECONDS      run each entry's body, untimed and unrecorded, for\n"
         "                        SECONDS before its first sample (default 0)\n"
         "  --affinity=CPU        pin the measuring thread to CPU (counted from 0)\n"
         "  --compare=FILE        after the run, compare it with the results saved in\n"
         "                        FILE (zorvik's or Google Benchmark's JSON): medians,\n"
         "                        change and a Mann-Whitney U test per entry\n"
         "  --fail-above=PERCENT  with --compare: exit with status 3 when an entry is\n"
         "                        slower by more than PERCENT with p below --alpha\n"
         "  --alpha=P             the U test's significance level, between 0 and 1\n"
         "                        (default 0.05)\n"
         "  --interleave          sample each group's benchmarks and their baselines in\n"
         "                        rounds, one sample each per round, and compare them\n"
         "                        per call from the same rounds\n"
         "  --seed=N              the seed of the rounds' shuffled order (default 1)\n"
         "  --processes=N         run the selected entries in N fresh processes of this\n"
         "                        program, one after another, and give each entry's\n"
         "                        figure over processes (default 1; 5 or more for\n"
         "                        --compare to test the spread between processes)\n"
         "  --no-summary          leave out the summary of figures and warnings that\n"
         "                        follows the report\n"
         "  -h, --help            print this help and exit\n"
         "  --version             print zorvik's version and exit\n"
         "\n"
         "Google Benchmark's spellings are accepted too:\n"
         "  --benchmark_filter=REGEX (all: every entry), --benchmark_list_tests,\n"
         "  --benchmark_dry_run, --benchmark_format=console|json|csv,\n"
         "  --benchmark_out=FILE with --benchmark_out_format=json|csv,\n"
         "  --benchmark_time_unit=UNIT, --benchmark_context=KEY=VALUE[,KEY=VALUE]...,\n"
         "  --benchmark_color=auto|true|false, --benchmark_min_time=SECONDS[s] or\n"
         "  =Nx (N calls per sample for zorvik::kAutoOps entries),\n"
         "  --benchmark_min_warmup_time=SECONDS[s] (--warmup),\n"
         "  --benchmark_enable_random_interleaving (--interleave), and\n"
         "  --benchmark_display_aggregates_only and --benchmark_report_aggregates_only,\n"
         "  which change nothing.\n"
         "\n"
         "Exit status: 0 when every entry ran and every output was written; 1 when an\n"
         "entry failed, an output or standard output could not be written, or a body\n"
         "called exit; 2 for a usage error or a --compare file that cannot be used; 3\n"
         "when --fail-above failed the run; 128 plus the signal's number when SIGINT,\n"
         "SIGTERM or SIGHUP came before the program ended. A signal's status goes\n"
         "before 1, and 1 before 3.\n";
}

}  // namespace runner
}  // namespace zorvik
