// zorvik::Main's command line: every option in both spellings, with '=' and
// as a separate argument, good and bad values, and the error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "model/comparison.h"
#include "running/alternating_run.h"
#include "running/exit_status.h"
#include "zorvik/main.h"
#include "zorvik/registration.h"

namespace {

using zorvik::ColorMode;
using zorvik::OutputFormat;
using zorvik::TimeUnit;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using zorvik::cli::Action;
using zorvik::cli::CommandLine;
using zorvik::cli::ParseCommandLine;

// Builds an argument vector like the one main() receives and parses it. The strings and pointers
// die on return, so nothing in the result may point into them.
CommandLine Parse(std::initializer_list<const char*> arguments) {
  // The first text stands where the program's own name goes; parsing of options starts after it.
  std::vector<std::string> texts = {"program"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only after texts is complete: a later insertion could move the strings and
  // leave these pointers dangling. The loop variable is a reference because data() of a copy would
  // dangle too.
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  // C++ promises main() a null pointer at argv[argc]. It is not counted, so the size passed on is
  // that of texts, not of argv.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(texts.size()), argv.data());
}

// Checks what each accepted line sets. A predicate looks at the fields its line is about and
// leaves the others unchecked, so a side effect on another option shows up only where a case asks
// for it.
TEST(ParseCommandLine, AcceptsEveryOptionInBothSpellingsAndForms) {
  struct Case {
    // The list does not own its elements. Their array lives as long as the Case that the braces
    // initialize directly, which is why the cases stand in a plain array: copied into a
    // std::vector, they would refer to an array that is gone.
    std::initializer_list<const char*> arguments;
    // A plain function pointer, so the lambdas must not capture anything.
    bool (*holds)(const CommandLine&);
  };
  // Rules that run through these cases: a value ends at no later '=', so x=y stays whole; a
  // separate value may begin with '-'; and when an option is repeated the last one counts, as in
  // --list followed by --benchmark_list_tests=false. The empty command line appears several times
  // to pin defaults.
  const Case cases[] = {
      {{}, [](const CommandLine& l) { return l.options.filter.empty() && !l.options.list; }},
      {{"--filter=A.B"}, [](const CommandLine& l) { return l.options.filter == "A.B"; }},
      {{"--filter", "-A"}, [](const CommandLine& l) { return l.options.filter == "-A"; }},
      {{"--benchmark_filter=x=y"}, [](const CommandLine& l) { return l.options.filter == "x=y"; }},
      {{"--benchmark_filter", "Q"}, [](const CommandLine& l) { return l.options.filter == "Q"; }},
      {{"--filter="}, [](const CommandLine& l) { return l.options.filter.empty(); }},
      {{"--list"}, [](const CommandLine& l) { return l.options.list; }},
      {{"--benchmark_list_tests"}, [](const CommandLine& l) { return l.options.list; }},
      {{"--benchmark_list_tests=true"}, [](const CommandLine& l) { return l.options.list; }},
      {{"--list", "--benchmark_list_tests=false"},
       [](const CommandLine& l) { return !l.options.list; }},
      {{"--json=out.json"}, [](const CommandLine& l) { return l.options.jsonPath == "out.json"; }},
      {{"--json", "a b.json"},
       [](const CommandLine& l) { return l.options.jsonPath == "a b.json"; }},
      {{"--benchmark_out=o.json", "--benchmark_out_format=json"},
       [](const CommandLine& l) { return l.options.jsonPath == "o.json"; }},
      {{"--benchmark_out", "o.json", "--benchmark_out_format", "json"},
       [](const CommandLine& l) { return l.options.jsonPath == "o.json"; }},
      {{"--html=page.html"},
       [](const CommandLine& l) { return l.options.htmlPath == "page.html"; }},
      {{"--html", "a b.html", "--json=o.json"},
       [](const CommandLine& l) {
         // Two output files can be asked for at once, and the space inside a separate argument
         // stays part of the file name.
         return l.options.htmlPath == "a b.html" && l.options.jsonPath == "o.json";
       }},
      {{"--color=always"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Always; }},
      {{"--color", "never"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Never; }},
      {{"--color=never", "--color=auto"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Auto; }},
      {{"--benchmark_color=true"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Always; }},
      {{"--benchmark_color=false"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Never; }},
      {{"--benchmark_color", "auto"},
       [](const CommandLine& l) { return l.options.color == ColorMode::Auto; }},
      {{"--min-time=0.25"}, [](const CommandLine& l) { return l.options.minTimeSeconds == 0.25; }},
      {{"--min-time", "3"}, [](const CommandLine& l) { return l.options.minTimeSeconds == 3.0; }},
      {{"--benchmark_min_time=0.5s"},
       [](const CommandLine& l) { return l.options.minTimeSeconds == 0.5; }},
      {{"--benchmark_min_time", "2"},
       [](const CommandLine& l) { return l.options.minTimeSeconds == 2.0; }},
      {{"--min-samples=5"}, [](const CommandLine& l) { return l.options.minSamples == 5; }},
      {{"--min-samples", "1000000"},
       [](const CommandLine& l) { return l.options.minSamples == 1000000; }},
      {{"--sample-time=0.002"},
       [](const CommandLine& l) { return l.options.sampleTimeSeconds == 0.002; }},
      {{"--min-time=2"}, [](const CommandLine& l) { return l.options.warmupSeconds == 0.0; }},
      {{"--warmup=0.5"}, [](const CommandLine& l) { return l.options.warmupSeconds == 0.5; }},
      {{"--warmup=1", "--warmup", "0"},
       [](const CommandLine& l) { return l.options.warmupSeconds == 0.0; }},
      {{"--benchmark_min_warmup_time=0.25s"},
       [](const CommandLine& l) { return l.options.warmupSeconds == 0.25; }},
      // 0 in any spelling, after a warm-up that it turns off.
      {{"--warmup=1", "--warmup=0.0"},
       [](const CommandLine& l) { return l.options.warmupSeconds == 0.0; }},
      {{"--warmup=1", "--benchmark_min_warmup_time=0.0s"},
       [](const CommandLine& l) { return l.options.warmupSeconds == 0.0; }},
      {{"--warmup=1", "--warmup=0e3"},
       [](const CommandLine& l) { return l.options.warmupSeconds == 0.0; }},
      {{"--warmup=1"}, [](const CommandLine& l) { return !l.options.affinity; }},
      {{"--affinity=3"},
       [](const CommandLine& l) {
         // affinity holds the first CPU and affinityCpus the whole list; a single number fills
         // both.
         return l.options.affinity == 3U && l.options.affinityCpus == std::vector<unsigned>{3};
       }},
      {{"--affinity=0-3"},
       [](const CommandLine& l) {
         // A range includes both ends, so 0-3 gives four CPUs. CPU 0 is a valid choice here, not a
         // sign that nothing was set.
         return l.options.affinity == 0U &&
                l.options.affinityCpus == (std::vector<unsigned>{0, 1, 2, 3});
       }},
      {{"--affinity=5,2-3,0"},
       [](const CommandLine& l) {
         // The list keeps the order of the command line: 5,2-3,0 becomes 5, 2, 3, 0. affinity is
         // therefore 5, the first one named, and not the lowest.
         return l.options.affinity == 5U &&
                l.options.affinityCpus == (std::vector<unsigned>{5, 2, 3, 0});
       }},
      {{"--benchmark_display_aggregates_only=true", "--benchmark_report_aggregates_only"},
       [](const CommandLine& l) { return l.action == Action::Run; }},
      {{"--help"}, [](const CommandLine& l) { return l.action == Action::Help; }},
      {{"-h", "--version"}, [](const CommandLine& l) { return l.action == Action::Help; }},
      {{"--version"}, [](const CommandLine& l) { return l.action == Action::Version; }},
      {{"--compare=b.json"},
       [](const CommandLine& l) {
         // Without --fail-above there is no threshold at all, which is different from a threshold
         // of 0; a case further down sets 0 and expects to read it back.
         return l.options.comparePath == "b.json" && !l.options.failAbovePercent &&
                l.options.alpha == 0.05;
       }},
      {{"--compare", "b.json", "--fail-above", "10", "--alpha", "0.01"},
       [](const CommandLine& l) {
         // The same options with their values as separate arguments. The percentage is kept as
         // written, 10 and not 0.1, whereas alpha is a fraction.
         return l.options.comparePath == "b.json" && l.options.failAbovePercent == 10.0 &&
                l.options.alpha == 0.01;
       }},
      {{"--fail-above=2.5", "--compare=b.json"},
       [](const CommandLine& l) { return l.options.failAbovePercent == 2.5; }},
      {{"--compare=b.json", "--fail-above=0"},
       [](const CommandLine& l) { return l.options.failAbovePercent == 0.0; }},
      {{"--alpha=0.1"}, [](const CommandLine& l) { return l.options.alpha == 0.1; }},
      {{}, [](const CommandLine& l) { return l.options.processes == 1; }},
      {{"--processes", "5"}, [](const CommandLine& l) { return l.options.processes == 5; }},
      {{"--benchmark_filter=all"}, [](const CommandLine& l) { return l.options.filter.empty(); }},
      {{"--filter=all"}, [](const CommandLine& l) { return l.options.filter == "all"; }},
      {{"--format=json"},
       [](const CommandLine& l) { return l.options.format == OutputFormat::Json; }},
      {{"--format", "markdown"},
       [](const CommandLine& l) { return l.options.format == OutputFormat::Markdown; }},
      {{"--format=csv", "--format=console"},
       [](const CommandLine& l) { return l.options.format == OutputFormat::Console; }},
      {{"--benchmark_format=csv"},
       [](const CommandLine& l) { return l.options.format == OutputFormat::Csv; }},
      {{"--csv=f.csv"},
       [](const CommandLine& l) {
         // --csv fills its own path and leaves the JSON path empty, so it does not bring a second
         // file with it.
         return l.options.csvPath == "f.csv" && l.options.jsonPath.empty();
       }},
      {{"--benchmark_out_format=csv", "--benchmark_out=o.csv"},
       [](const CommandLine& l) {
         // The format comes before the file name here, so which path receives the name cannot
         // depend on the order of the two options.
         return l.options.csvPath == "o.csv" && l.options.jsonPath.empty();
       }},
      {{"--benchmark_out", "o.csv", "--benchmark_out_format", "csv", "--json=j.json"},
       [](const CommandLine& l) {
         // --benchmark_out may stand beside --json as long as its format makes it a different kind
         // of output. Two of the same kind are refused, as the table of errors below shows.
         return l.options.csvPath == "o.csv" && l.options.jsonPath == "j.json";
       }},
      {{"--benchmark_out=o.json", "--benchmark_out_format=csv", "--benchmark_out_format=json"},
       [](const CommandLine& l) {
         // The last format decides, and the csv given before it must leave no trace in csvPath.
         return l.options.jsonPath == "o.json" && l.options.csvPath.empty();
       }},
      {{"--time-unit=us"},
       [](const CommandLine& l) { return l.options.timeUnit == TimeUnit::Microseconds; }},
      {{"--benchmark_time_unit", "s"},
       [](const CommandLine& l) { return l.options.timeUnit == TimeUnit::Seconds; }},
      {{"--time-unit=ns", "--time-unit=ms"},
       [](const CommandLine& l) { return l.options.timeUnit == TimeUnit::Milliseconds; }},
      {{"--dry-run"}, [](const CommandLine& l) { return l.options.dryRun; }},
      {{"--benchmark_dry_run"}, [](const CommandLine& l) { return l.options.dryRun; }},
      {{"--dry-run", "--benchmark_dry_run=false"},
       [](const CommandLine& l) { return !l.options.dryRun; }},
      {{"--benchmark_enable_random_interleaving"},
       [](const CommandLine& l) { return l.options.interleave; }},
      {{"--interleave", "--benchmark_enable_random_interleaving=false"},
       [](const CommandLine& l) { return !l.options.interleave; }},
      {{"--drop-interrupted"}, [](const CommandLine& l) { return l.options.dropInterrupted; }},
      {{"--interleave"}, [](const CommandLine& l) { return !l.options.dropInterrupted; }},
      {{"--context=os=linux", "--context", "note=a=b,c"},
       [](const CommandLine& l) {
         // The first '=' ends the key, so "note=a=b,c" has the value "a=b,c". A comma does not
         // separate pairs in this spelling, and repeated options add pairs in the order given.
         return l.options.context == Pairs{{"os", "linux"}, {"note", "a=b,c"}};
       }},
      {{"--benchmark_context=cpu=fast,empty=", "--context=k=v"},
       [](const CommandLine& l) {
         // The Google Benchmark spelling does split at commas: "cpu=fast,empty=" gives two pairs,
         // the second with an empty value. The pair from --context is then added behind them
         // instead of replacing them.
         return l.options.context == Pairs{{"cpu", "fast"}, {"empty", ""}, {"k", "v"}};
       }},
      {{"--benchmark_min_time=100x"},
       [](const CommandLine& l) {
         // A trailing x turns the number into calls per sample. The minimum time then stays at 1.0
         // seconds and does not become 100.
         return l.options.autoCallsPerSample == 100 && l.options.minTimeSeconds == 1.0;
       }},
      {{"--benchmark_min_time", "2s"},
       [](const CommandLine& l) {
         // With a trailing s the number is a time, and the count of calls stays 0, which here
         // means that none was given.
         return l.options.minTimeSeconds == 2.0 && l.options.autoCallsPerSample == 0;
       }},
      {{}, [](const CommandLine& l) { return l.options.samples == 0; }},
      {{"--samples=3"}, [](const CommandLine& l) { return l.options.samples == 3; }},
      {{"--benchmark_repetitions=9"}, [](const CommandLine& l) { return l.options.samples == 9; }},
      {{"--samples", "4", "--benchmark_repetitions", "1"},
       [](const CommandLine& l) { return l.options.samples == 1; }},
      // Google Benchmark's console shows its table alone.
      {{"--benchmark_format=console"},
       [](const CommandLine& l) {
         // This spelling sets three things, since quiet and summary come along with the format.
         // --format=console, two cases below, leaves quiet off.
         return l.options.format == OutputFormat::Console && l.options.quiet && l.options.summary;
       }},
      {{"--format=csv", "--benchmark_format", "console"},
       [](const CommandLine& l) {
         // quiet also comes on when another format was chosen first.
         return l.options.format == OutputFormat::Console && l.options.quiet;
       }},
      {{"--benchmark_format=console", "--format=console"},
       [](const CommandLine& l) { return !l.options.quiet; }},
      {{"--benchmark_format=console", "--benchmark_format=json"},
       [](const CommandLine& l) {
         // A later format takes back the quiet that the earlier console set, so quiet follows the
         // format that finally counts.
         return l.options.format == OutputFormat::Json && !l.options.quiet;
       }},
      {{"--benchmark_out_format=console", "--benchmark_out=s.txt"},
       [](const CommandLine& l) {
         // The console format of --benchmark_out writes to summaryPath. It concerns the file
         // alone, so it does not switch on quiet as --benchmark_format=console does.
         return l.options.summaryPath == "s.txt" && l.options.jsonPath.empty() &&
                l.options.csvPath.empty() && !l.options.quiet;
       }},
      {{"--benchmark_out=o.json", "--benchmark_out_format=console", "--json=j.json"},
       [](const CommandLine& l) {
         // The format decides the kind of output, not the file's extension: o.json receives the
         // console text, and so it does not clash with --json.
         return l.options.summaryPath == "o.json" && l.options.jsonPath == "j.json";
       }},
      {{"--benchmark_time_unit=", "--time-unit=ms"},
       [](const CommandLine& l) { return l.options.timeUnit == TimeUnit::Milliseconds; }},
      {{"--time-unit=ms", "--benchmark_time_unit="},
       [](const CommandLine& l) { return l.options.timeUnit == TimeUnit::Milliseconds; }},
      {{"--benchmark_context=", "--context=k=v"},
       [](const CommandLine& l) {
         // An empty value adds no pair and is not an error, so the context given afterwards stands
         // alone.
         return l.options.context == Pairs{{"k", "v"}};
       }},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* argument : c.arguments) {
      line += std::string(" ") + argument;
    }
    // The cases have no names, so a failure is reported with its command line. The trace lasts
    // until the end of this iteration.
    SCOPED_TRACE(line);
    const CommandLine parsed = Parse(c.arguments);
    // A refused line shows the parser's own message here. The check does not stop the test, so the
    // remaining cases still run.
    EXPECT_NE(parsed.action, Action::UsageError) << parsed.error;
    EXPECT_TRUE(c.holds(parsed));
  }
}

// Every flag that Google Benchmark 1.7-1.8 lists in its --help, at the value
// it starts with, changes none of zorvik's own defaults but those that the
// flag names: a line that compare.py or a script built for Google Benchmark
// passes works here.
TEST(ParseCommandLine, TakesEveryGoogleBenchmarkFlagAtItsDefault) {
  // Three of these flags ask for something other than zorvik's defaults: the repetitions, the
  // format and the output file. The rest must parse and change nothing, including those with an
  // empty value.
  const CommandLine parsed = Parse({
      "--benchmark_list_tests=false",
      "--benchmark_filter=",
      "--benchmark_min_time=1s",
      "--benchmark_min_warmup_time=0",
      "--benchmark_repetitions=1",
      "--benchmark_enable_random_interleaving=false",
      "--benchmark_report_aggregates_only=false",
      "--benchmark_display_aggregates_only=false",
      "--benchmark_format=json",
      "--benchmark_out=o.json",
      "--benchmark_out_format=json",
      "--benchmark_color=auto",
      "--benchmark_counters_tabular=false",
      "--benchmark_context=",
      "--benchmark_time_unit=",
      "--benchmark_perf_counters=",
      "--benchmark_dry_run=false",
      "--v=0",
  });
  // Stops here on a refusal, because comparing the options of a refused line would only bury the
  // message under further failures.
  ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
  // Starts from zorvik's own defaults, so a default that changes later is followed without an edit
  // here, except where a flag above spells the value out, such as the minimum time of 1s.
  zorvik::Options expected;
  // Asking for one repetition is a real request: samples becomes 1, while a line without the flag
  // leaves it at 0.
  expected.samples = 1;
  expected.format = OutputFormat::Json;
  expected.jsonPath = "o.json";
  const zorvik::Options& got = parsed.options;
  // The fields are compared one by one, so that a failure names its field. A new option is not
  // covered until it gets a line of its own here.
  EXPECT_EQ(got.samples, expected.samples);
  EXPECT_EQ(got.format, expected.format);
  EXPECT_EQ(got.jsonPath, expected.jsonPath);
  EXPECT_EQ(got.filter, expected.filter);
  EXPECT_EQ(got.list, expected.list);
  // Exact comparison of doubles works because "1s" must give the same number as the default, with
  // no arithmetic in between.
  EXPECT_EQ(got.minTimeSeconds, expected.minTimeSeconds);
  EXPECT_EQ(got.warmupSeconds, expected.warmupSeconds);
  EXPECT_EQ(got.interleave, expected.interleave);
  EXPECT_EQ(got.color, expected.color);
  EXPECT_EQ(got.context, expected.context);
  EXPECT_EQ(got.timeUnit, expected.timeUnit);
  EXPECT_EQ(got.dryRun, expected.dryRun);
  // The json format must leave quiet alone; among the formats tested above, console in the Google
  // Benchmark spelling is the one that sets it.
  EXPECT_EQ(got.quiet, expected.quiet);
  EXPECT_EQ(got.summaryPath, expected.summaryPath);
  EXPECT_EQ(got.csvPath, expected.csvPath);
}

// Compares the whole message, so a change of wording, of a limit or of the quoted value has to be
// made here as well.
TEST(ParseCommandLine, RefusesWithOneLineNamingTheOption) {
  struct Case {
    std::initializer_list<const char*> arguments;
    // The complete line without its line end; the option appears in the spelling that the user
    // typed, and the value as it was given.
    const char* error;
  };
  // Some refusals depend on the whole line and not on one option. --fail-above needs --compare,
  // which may come later, as an accepted case above shows. Two outputs of one kind are reported
  // with --benchmark_out first, whichever came first. Others hide in a value that looks right:
  // 0-2,2 names CPU 2 twice, once through the range, and "--context==v" has an empty key.
  const Case cases[] = {
      {{"--frobnicate"}, "zorvik: unknown option '--frobnicate' (see --help)"},
      {{"-x"}, "zorvik: unknown option '-x' (see --help)"},
      {{"positional"}, "zorvik: unknown option 'positional' (see --help)"},
      {{"--filter"}, "zorvik: --filter needs a value (see --help)"},
      {{"--json"}, "zorvik: --json needs a value (see --help)"},
      {{"--json="}, "zorvik: --json: '' is not a file name (see --help)"},
      {{"--html"}, "zorvik: --html needs a value (see --help)"},
      {{"--html="}, "zorvik: --html: '' is not a file name (see --help)"},
      {{"--benchmark_out_format=xml"},
       "zorvik: --benchmark_out_format: 'xml' is not json, console or csv (see --help)"},
      {{"--samples=0"},
       "zorvik: --samples: '0' is not a whole number from 1 to 1000000 (see --help)"},
      {{"--benchmark_repetitions=1000001"},
       "zorvik: --benchmark_repetitions: '1000001' is not a whole number from 1 to 1000000 (see "
       "--help)"},
      {{"--benchmark_repetitions", "three"},
       "zorvik: --benchmark_repetitions: 'three' is not a whole number from 1 to 1000000 (see "
       "--help)"},
      {{"--benchmark_repetitions"}, "zorvik: --benchmark_repetitions needs a value (see --help)"},
      {{"--benchmark_perf_counters=CYCLES,INSTRUCTIONS"},
       "zorvik: --benchmark_perf_counters: 'CYCLES,INSTRUCTIONS' is not empty: zorvik reads no "
       "performance counters (--measure=instructions counts instructions) (see --help)"},
      {{"--v=loud"}, "zorvik: --v: 'loud' is not a whole number (see --help)"},
      {{"--v=1.5"}, "zorvik: --v: '1.5' is not a whole number (see --help)"},
      {{"--v=--1"}, "zorvik: --v: '--1' is not a whole number (see --help)"},
      {{"--benchmark_counters_tabular=maybe"},
       "zorvik: --benchmark_counters_tabular: 'maybe' is not true or false (see --help)"},
      {{"--format=html"},
       "zorvik: --format: 'html' is not console, json, csv or markdown (see --help)"},
      {{"--benchmark_format=markdown"},
       "zorvik: --benchmark_format: 'markdown' is not console, json or csv (see --help)"},
      {{"--csv="}, "zorvik: --csv: '' is not a file name (see --help)"},
      {{"--benchmark_out="}, "zorvik: --benchmark_out: '' is not a file name (see --help)"},
      // Both spellings name outputs of one table: one file of a kind.
      {{"--json=j.json", "--benchmark_out=o.json"},
       "zorvik: --benchmark_out=o.json and --json=j.json are two JSON outputs; give one (see "
       "--help)"},
      {{"--benchmark_out=o.csv", "--csv=c.csv", "--benchmark_out_format=csv"},
       "zorvik: --benchmark_out=o.csv and --csv=c.csv are two CSV outputs; give one (see --help)"},
      {{"--time-unit=min"}, "zorvik: --time-unit: 'min' is not ns, us, ms or s (see --help)"},
      {{"--benchmark_time_unit", "NS"},
       "zorvik: --benchmark_time_unit: 'NS' is not ns, us, ms or s (see --help)"},
      {{"--benchmark_dry_run=maybe"},
       "zorvik: --benchmark_dry_run: 'maybe' is not true or false (see --help)"},
      {{"--benchmark_enable_random_interleaving=2"},
       "zorvik: --benchmark_enable_random_interleaving: '2' is not true or false (see --help)"},
      {{"--context=novalue"}, "zorvik: --context: 'novalue' is not KEY=VALUE (see --help)"},
      {{"--context==v"}, "zorvik: --context: '=v' is not KEY=VALUE (see --help)"},
      {{"--context=date=today"},
       "zorvik: --context: 'date=today' is not a pair whose key zorvik does not write itself (see "
       "--help)"},
      // The host's keys and a joined run's, and a key twice.
      {{"--context=mhz_per_cpu=1"},
       "zorvik: --context: 'mhz_per_cpu=1' is not a pair whose key zorvik does not write itself "
       "(see --help)"},
      {{"--context=caches=[]"},
       "zorvik: --context: 'caches=[]' is not a pair whose key zorvik does not write itself (see "
       "--help)"},
      {{"--context=load_avg=0"},
       "zorvik: --context: 'load_avg=0' is not a pair whose key zorvik does not write itself (see "
       "--help)"},
      {{"--context=processes=9"},
       "zorvik: --context: 'processes=9' is not a pair whose key zorvik does not write itself "
       "(see --help)"},
      {{"--context=a=1", "--context=a=2"},
       "zorvik: --context: 'a=2' is not a pair whose key was not given before (see --help)"},
      {{"--benchmark_context=a=1,b=2,a=3"},
       "zorvik: --benchmark_context: 'a=1,b=2,a=3' is not a pair whose key was not given before "
       "(see --help)"},
      {{"--benchmark_context=a=1,zorvik_round_seed=3"},
       "zorvik: --benchmark_context: 'a=1,zorvik_round_seed=3' is not a pair whose key zorvik "
       "does not write itself (see --help)"},
      {{"--benchmark_context=a=1,b"},
       "zorvik: --benchmark_context: 'a=1,b' is not KEY=VALUE[,KEY=VALUE]... (see --help)"},
      {{"--color=yes"}, "zorvik: --color: 'yes' is not auto, always or never (see --help)"},
      {{"--benchmark_color=always"},
       "zorvik: --benchmark_color: 'always' is not auto, true or false (see --help)"},
      {{"--min-time=0"},
       "zorvik: --min-time: '0' is not a positive number of seconds (see --help)"},
      {{"--min-time=-1"},
       "zorvik: --min-time: '-1' is not a positive number of seconds (see --help)"},
      {{"--min-time=1s"},
       "zorvik: --min-time: '1s' is not a positive number of seconds (see --help)"},
      {{"--min-time=inf"},
       "zorvik: --min-time: 'inf' is not a positive number of seconds (see --help)"},
      {{"--affinity=-1"},
       "zorvik: --affinity: '-1' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=3-1"},
       "zorvik: --affinity: '3-1' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=1,1"},
       "zorvik: --affinity: '1,1' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=0-2,2"},
       "zorvik: --affinity: '0-2,2' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=0-"},
       "zorvik: --affinity: '0-' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=1024"},
       "zorvik: --affinity: '1024' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=,"},
       "zorvik: --affinity: ',' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=2,"},
       "zorvik: --affinity: '2,' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--affinity=a"},
       "zorvik: --affinity: 'a' is not a CPU number from 0 to 1023, or a list of them such as "
       "0-3 (see --help)"},
      {{"--warmup=-1"},
       "zorvik: --warmup: '-1' is not 0 or a positive number of seconds (see --help)"},
      {{"--benchmark_min_warmup_time=soon"},
       "zorvik: --benchmark_min_warmup_time: 'soon' is not 0 or a positive number of seconds "
       "(see --help)"},
      {{"--benchmark_min_time=0x"},
       "zorvik: --benchmark_min_time: '0x' is not a positive number of seconds, or of calls "
       "followed by x (see --help)"},
      {{"--benchmark_min_time=2.5x"},
       "zorvik: --benchmark_min_time: '2.5x' is not a positive number of seconds, or of calls "
       "followed by x (see --help)"},
      {{"--benchmark_min_time=1ms"},
       "zorvik: --benchmark_min_time: '1ms' is not a positive number of seconds, or of calls "
       "followed by x (see --help)"},
      {{"--sample-time", "fast"},
       "zorvik: --sample-time: 'fast' is not a positive number of seconds (see --help)"},
      {{"--min-samples=0"},
       "zorvik: --min-samples: '0' is not a whole number from 1 to 1000000 (see --help)"},
      {{"--min-samples=2.5"},
       "zorvik: --min-samples: '2.5' is not a whole number from 1 to 1000000 (see --help)"},
      {{"--min-samples=1000001"},
       "zorvik: --min-samples: '1000001' is not a whole number from 1 to 1000000 (see --help)"},
      {{"--benchmark_list_tests=maybe"},
       "zorvik: --benchmark_list_tests: 'maybe' is not true or false (see --help)"},
      {{"--list", "--min-samples"}, "zorvik: --min-samples needs a value (see --help)"},
      {{"--compare"}, "zorvik: --compare needs a value (see --help)"},
      {{"--compare="}, "zorvik: --compare: '' is not a file name (see --help)"},
      {{"--fail-above=10"}, "zorvik: --fail-above needs --compare=BEFORE.json (see --help)"},
      {{"--compare=b.json", "--fail-above=-1"},
       "zorvik: --fail-above: '-1' is not a number of per cent, 0 or more (see --help)"},
      {{"--compare=b.json", "--fail-above=10%"},
       "zorvik: --fail-above: '10%' is not a number of per cent, 0 or more (see --help)"},
      {{"--compare=b.json", "--fail-above=nan"},
       "zorvik: --fail-above: 'nan' is not a number of per cent, 0 or more (see --help)"},
      {{"--alpha=0"}, "zorvik: --alpha: '0' is not a number between 0 and 1 (see --help)"},
      {{"--alpha=1"}, "zorvik: --alpha: '1' is not a number between 0 and 1 (see --help)"},
      {{"--processes=0"},
       "zorvik: --processes: '0' is not a whole number of 1 or more (see --help)"},
      {{"--processes=-2"},
       "zorvik: --processes: '-2' is not a whole number of 1 or more (see --help)"},
      {{"--alpha", "five"}, "zorvik: --alpha: 'five' is not a number between 0 and 1 (see --help)"},
  };
  for (const Case& c : cases) {
    // The expected message also serves as the name of the case in a failure.
    SCOPED_TRACE(c.error);
    const CommandLine parsed = Parse(c.arguments);
    // Checked apart from the text: the caller acts on the action, so a message without UsageError
    // would let the run go on.
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// Options set in code are held to the command line's checks: the same line
// on standard error, exit 2, nothing run.
TEST(MainWithOptions, RefusesWhatTheCommandLineRefusesWithItsLine) {
  // Constants of this kind can be read in a lambda without a capture. A captured variable would
  // keep the lambdas below from converting to the function pointer in Case.
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Pairs a command line with code that sets the same bad value, so that both ways in can be held
  // to one message.
  struct Case {
    std::initializer_list<const char*> arguments;
    void (*set)(zorvik::Options&);
  };
  // In the last case the count in the command line, 18446744073709551615, is 2^64 - 1. The lines
  // can agree only if kAutoOps, set in code, is refused and printed as that same number.
  const Case cases[] = {
      {{"--min-time=0"}, [](zorvik::Options& o) { o.minTimeSeconds = 0.0; }},
      {{"--min-time=-1"}, [](zorvik::Options& o) { o.minTimeSeconds = -1.0; }},
      {{"--min-time=inf"}, [](zorvik::Options& o) { o.minTimeSeconds = inf; }},
      {{"--min-time=nan"}, [](zorvik::Options& o) { o.minTimeSeconds = nan; }},
      {{"--min-samples=0"}, [](zorvik::Options& o) { o.minSamples = 0; }},
      {{"--min-samples=1000001"}, [](zorvik::Options& o) { o.minSamples = 1000001; }},
      {{"--sample-time=nan"}, [](zorvik::Options& o) { o.sampleTimeSeconds = nan; }},
      {{"--sample-time=0"}, [](zorvik::Options& o) { o.sampleTimeSeconds = 0.0; }},
      {{"--sample-time=inf"}, [](zorvik::Options& o) { o.sampleTimeSeconds = inf; }},
      {{"--compare=b.json", "--fail-above=-1"},
       [](zorvik::Options& o) {
         // A path has to be set too. Without it the message would be about the missing --compare,
         // as in the case of --fail-above=10 below, and not about the bad percentage.
         o.comparePath = "b.json";
         o.failAbovePercent = -1.0;
       }},
      {{"--compare=b.json", "--fail-above=nan"},
       [](zorvik::Options& o) {
         o.comparePath = "b.json";
         o.failAbovePercent = std::numeric_limits<double>::quiet_NaN();
       }},
      {{"--alpha=1"}, [](zorvik::Options& o) { o.alpha = 1.0; }},
      {{"--alpha=nan"}, [](zorvik::Options& o) { o.alpha = nan; }},
      {{"--processes=0"}, [](zorvik::Options& o) { o.processes = 0; }},
      {{"--samples=1000001"}, [](zorvik::Options& o) { o.samples = 1000001; }},
      {{"--fail-above=10"}, [](zorvik::Options& o) { o.failAbovePercent = 10.0; }},
      {{"--benchmark_min_time=18446744073709551615x"},
       [](zorvik::Options& o) { o.autoCallsPerSample = zorvik::kAutoOps; }},
  };
  for (const Case& c : cases) {
    // The expected text comes from the parser and not from a literal, so the two checks cannot
    // drift apart unnoticed.
    const std::string expected = Parse(c.arguments).error;
    SCOPED_TRACE(expected);
    // An empty text would mean that the parser accepts the line, and then there is nothing to
    // compare. The test stops before Main is called with such options.
    ASSERT_FALSE(expected.empty());
    // Fresh defaults for each case, so the value being tested is the one thing that can be
    // refused.
    zorvik::Options options;
    c.set(options);
    std::ostringstream errors;
    // Catches what Main writes to standard error. The old buffer is kept because it must be back
    // in place before errors goes out of scope; otherwise std::cerr would write into a destroyed
    // buffer.
    std::streambuf* const previous = std::cerr.rdbuf(errors.rdbuf());
    const int status = zorvik::Main(options);
    std::cerr.rdbuf(previous);
    EXPECT_EQ(status, 2);
    // The parser's text has no line end and Main adds one. Comparing the whole output also shows
    // that nothing else was written to standard error.
    EXPECT_EQ(errors.str(), expected + "\n");
  }
  // An empty text means no error. The defaults must pass their own check, or a program that sets
  // nothing would be refused.
  EXPECT_EQ(zorvik::cli::OptionsError(zorvik::Options{}), "");
}

// Covers the way from argv[0] to the first line of the help: shortening the path, storing the name
// while parsing, and printing it.
TEST(HelpText, NamesTheProgramByItsBaseName) {
  // Both kinds of slash end a directory, whatever the platform that the test runs on, and an
  // extension such as .exe is kept. An empty argument falls back to "zorvik".
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/local/bin/lookup_bench", "lookup_bench"},
      {"C:\\bench\\lookup.exe", "lookup.exe"},
      {"./a/b", "b"},
      {"plain", "plain"},
      {"", "zorvik"},
  };
  for (const auto& [argument, name] : cases) {
    EXPECT_EQ(zorvik::cli::ProgramName(argument), name);
  }
  // Parse() passes "program" as the first argument, and that name has to reach the result.
  EXPECT_EQ(Parse({"--help"}).program, "program");
  // With a count of 0 there is no argv[0] to read, and the pointer itself is null, so the count
  // must be looked at first.
  EXPECT_EQ(ParseCommandLine(0, nullptr).program, "zorvik");
  // rfind with position 0 can match only at the very start, so a result of 0 means that the help
  // begins with this text.
  EXPECT_EQ(zorvik::cli::HelpText("lookup_bench").rfind("Usage: lookup_bench [OPTION]...\n", 0),
            0U);
}

// An argument count of 0 is no usage error: it is treated like a line without options and leads to
// a normal run.
TEST(ParseCommandLine, TakesNoArgumentsAtAll) {
  EXPECT_EQ(ParseCommandLine(0, nullptr).action, Action::Run);
}

}  // namespace

namespace {

// Whatever the order in which the outcomes come, the documented one wins:
// 128 + signal, then 1, then 2, then 3.
TEST(ExitStatus, KeepsItsPrecedenceWhateverTheOrder) {
  struct Case {
    std::vector<int> noted;
    int status;
  };
  // The order is not numeric: 143 beats 1, but 1 beats 2 and 2 beats 3. In {1, 143, 3} the 143
  // replaces the 1, and the 3 after it changes nothing. Most pairs appear both ways round, and the
  // empty list pins the starting value 0.
  const Case cases[] = {
      {{}, 0},         {{0, 0}, 0}, {{3}, 3},    {{3, 1}, 1}, {{1, 3}, 1}, {{1, 143, 3}, 143},
      {{130, 1}, 130}, {{2}, 2},    {{3, 2}, 2}, {{2, 3}, 2}, {{2, 1}, 1}, {{1, 2}, 1},
      {{2, 129}, 129},
  };
  for (const Case& c : cases) {
    // One object takes in the whole list, since the result depends on what it has kept from the
    // earlier calls.
    zorvik::runner::ExitStatus status;
    for (const int noted : c.noted) {
      status.Note(noted);
    }
    EXPECT_EQ(status.value(), c.status);
  }
}

}  // namespace

namespace {

// What zorvik-compare --help prints.
std::string CompareHelp() {
  // Named strings, because argv needs pointers to writable text that stays alive during the call;
  // a string literal is const.
  std::string program = "zorvik-compare";
  std::string help = "--help";
  // The null pointer closes the vector as it does for main() and is not part of the count of 2
  // passed below.
  std::vector<char*> argv = {program.data(), help.data(), nullptr};
  std::ostringstream out;
  // CompareMain prints to std::cout, so its buffer is exchanged for the call and put back right
  // afterwards, before out is destroyed.
  std::streambuf* const previous = std::cout.rdbuf(out.rdbuf());
  const int status = zorvik::CompareMain(2, argv.data());
  std::cout.rdbuf(previous);
  // EXPECT and not ASSERT: a fatal check returns without a value, which does not compile in a
  // function that returns a string.
  EXPECT_EQ(status, 0);
  return out.str();
}

// The lines of option `name` in a help text, up to the next option's.
std::string OptionLines(const std::string& help, const std::string& name) {
  // An option's entry starts on a new line after two spaces. Searching for that prefix passes over
  // places where another option's text mentions the name.
  const std::size_t start = help.find("\n  " + name);
  if (start == std::string::npos) {
    // An option that is not in the help gives an empty text. The caller's search for the default
    // then fails and reports the option's name.
    return "";
  }
  // The search starts one past the entry's own line break, or it would find the entry itself and
  // return nothing. For the last option find returns npos; the length is then very large, and
  // substr cuts it at the end of the text.
  return help.substr(start, help.find("\n  -", start + 1) - start);
}

// --help prints the defaults that the options start with, in both programs.
TEST(HelpText, PrintsTheDefaultsThatTheOptionsStartWith) {
  // Default-constructed objects are the source of the expected values, so the help is compared
  // with what the code really starts with. Changing a default without the help text fails here.
  const zorvik::Options options;
  const zorvik::model::GateSettings gate;
  const zorvik::runner::AlternatingRun alternating;
  using zorvik::cli::ShortestText;
  struct Case {
    std::string help;
    std::string option;
    // The default as the help should print it, right after "(default ".
    std::string value;
  };
  const std::string mainHelp = zorvik::cli::HelpText("zorvik");
  const std::string compareHelp = CompareHelp();
  // Floating-point values go through ShortestText because std::to_string would always write six
  // decimals, such as 0.050000 for 0.05. Whole numbers have no such problem.
  const Case cases[] = {
      {mainHelp, "--min-time", ShortestText(options.minTimeSeconds)},
      {mainHelp, "--min-samples", std::to_string(options.minSamples)},
      {mainHelp, "--sample-time", ShortestText(options.sampleTimeSeconds)},
      {mainHelp, "--warmup", ShortestText(options.warmupSeconds)},
      {mainHelp, "--alpha", ShortestText(options.alpha)},
      {mainHelp, "--seed", std::to_string(options.seed)},
      {mainHelp, "--processes", std::to_string(options.processes)},
      {compareHelp, "--alpha", ShortestText(gate.alpha)},
      {compareHelp, "--processes", std::to_string(alternating.processes)},
      {compareHelp, "--timeout", ShortestText(alternating.timeoutSeconds)},
  };
  for (const Case& c : cases) {
    std::string lines = OptionLines(c.help, c.option);
    // The help wraps its lines, so a default may be split from its value. Turning line breaks into
    // spaces and then runs of spaces into one makes "(default" and a value on the next, indented
    // line read as "(default 0.05".
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    lines = std::regex_replace(lines, std::regex(" +"), " ");
    // The closing parenthesis is not part of the search, so the help may add words after the
    // value.
    EXPECT_NE(lines.find("(default " + c.value), std::string::npos) << c.option << ":" << lines;
  }
  // The code's defaults and the command line's agree with each other.
  EXPECT_EQ(gate.alpha, options.alpha);
  // Both programs offer --processes, but each default lives in a type of its own, so nothing but
  // this check ties the two together.
  EXPECT_EQ(alternating.processes, options.processes);
}

// Each program's "Exit status:" paragraph names every status and states the
// order in which ExitStatus keeps them; no line of the help is 80 wide.
TEST(HelpText, ExitStatusParagraphSaysWhatExitStatusKeeps) {
  // 128 + 15, the status for SIGTERM on POSIX systems. It stands in for all signals wherever the
  // help says "a signal's status".
  constexpr int kSigterm = 143;
  for (const std::string& help : {zorvik::cli::HelpText("zorvik"), CompareHelp()}) {
    // If the heading is missing, find returns npos and substr throws std::out_of_range, which
    // fails the test.
    std::string paragraph = help.substr(help.find("Exit status:"));
    SCOPED_TRACE(paragraph);
    // Reads the whole help and not just the paragraph, as the limit on width holds for all of its
    // lines.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LT(line.size(), 80U) << line;
    }
    // Joins the wrapped lines, so that a clause or a pair broken across two of them can still be
    // found with single spaces.
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    // Carried from one clause to the next: each search begins where the last one matched, so the
    // statuses must also be listed in this order.
    std::size_t at = 0;
    for (const char* clause : {": 0 ", "; 1 ", "; 2 ", "; 3 ", "; 128 plus the signal's number "}) {
      at = paragraph.find(clause, at);
      // Has to stop the test, because a search that starts from npos would report the later
      // clauses as missing too.
      ASSERT_NE(at, std::string::npos) << clause;
    }
    // "A signal's status goes before 1, 1 before 2, ...": a chain of pairs.
    const std::regex pair(R"((a signal's status|\d+) (?:goes )?before (a signal's status|\d+))",
                          std::regex::icase);
    // Turns one side of a pair into a number: digits are read as they stand, and the words for a
    // signal become 143. The cast is needed because isdigit is undefined for negative char values.
    const auto status = [](const std::string& name) {
      return std::isdigit(static_cast<unsigned char>(name[0])) != 0 ? std::stoi(name) : kSigterm;
    };
    std::vector<int> order;
    // Walks through the matches from left to right; they do not overlap, so the text has to repeat
    // the middle status, as in "1 before 2, 2 before 3". With "A signal's status goes before 1" in
    // front, order becomes 143, 1, 2, 3.
    for (std::sregex_iterator match(paragraph.begin(), paragraph.end(), pair), end; match != end;
         ++match) {
      // The first pair has nothing before it, so its left side opens the chain. After that, a pair
      // adds only its right side.
      if (order.empty()) {
        order.push_back(status((*match)[1]));
      }
      // The left side must be the status that ended the pair before. Otherwise the pairs are no
      // chain, and the order built from them would say more than the help does.
      EXPECT_EQ(order.back(), status((*match)[1])) << match->str();
      order.push_back(status((*match)[2]));
    }
    // Sorted as a copy, because order itself is still needed in the sequence in which the help
    // states it.
    std::vector<int> named = order;
    std::sort(named.begin(), named.end());
    // Holds only if each of the four statuses occurs exactly once. It also fails when no pair was
    // found at all, a case in which the loops below would check nothing.
    EXPECT_EQ(named, (std::vector<int>{1, 2, 3, kSigterm}));
    // Takes all pairs and not just neighbours: four statuses give 6 pairs, and with both orders of
    // noting that is 12 checks. So the chain in the help is tested for what it implies as well,
    // such as a signal's status going before 3.
    for (std::size_t first = 0; first < order.size(); ++first) {
      for (std::size_t second = first + 1; second < order.size(); ++second) {
        for (const bool firstNotedFirst : {true, false}) {
          // A new object for each check, as a status kept from an earlier pair could win over both
          // of these.
          zorvik::runner::ExitStatus kept;
          kept.Note(firstNotedFirst ? order[first] : order[second]);
          kept.Note(firstNotedFirst ? order[second] : order[first]);
          // The one that the help names earlier must be kept, whether it was noted first or
          // second.
          EXPECT_EQ(kept.value(), order[first]) << order[first] << " before " << order[second];
        }
      }
    }
  }
}

}  // namespace
