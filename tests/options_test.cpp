// zorvik::Main's command line: every option in both spellings, with '=' and
// as a separate argument, good and bad values, and the error line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "running/session.h"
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

CommandLine Parse(std::initializer_list<const char*> arguments) {
  std::vector<std::string> texts = {"program"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(texts.size()), argv.data());
}

TEST(ParseCommandLine, AcceptsEveryOptionInBothSpellingsAndForms) {
  struct Case {
    std::initializer_list<const char*> arguments;
    bool (*holds)(const CommandLine&);
  };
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
      {{"--warmup=1"}, [](const CommandLine& l) { return !l.options.affinity; }},
      {{"--affinity=3"},
       [](const CommandLine& l) {
         return l.options.affinity == 3U && l.options.affinityCpus == std::vector<unsigned>{3};
       }},
      {{"--affinity=0-3"},
       [](const CommandLine& l) {
         return l.options.affinity == 0U &&
                l.options.affinityCpus == (std::vector<unsigned>{0, 1, 2, 3});
       }},
      {{"--affinity=5,2-3,0"},
       [](const CommandLine& l) {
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
         return l.options.comparePath == "b.json" && !l.options.failAbovePercent &&
                l.options.alpha == 0.05;
       }},
      {{"--compare", "b.json", "--fail-above", "10", "--alpha", "0.01"},
       [](const CommandLine& l) {
         return l.options.comparePath == "b.json" && l.options.failAbovePercent == 10.0 &&
                l.options.alpha == 0.01;
       }},
      {{"--fail-above=2.5", "--compare=b.json"},
       [](const CommandLine& l) { return l.options.failAbovePercent == 2.5; }},
      {{"--compare=b.json", "--fail-above=0"},
       [](const CommandLine& l) { return l.options.failAbovePercent == 0.0; }},
      {{"--alpha=0.1"}, [](const CommandLine& l) { return l.options.alpha == 0.1; }},
      {{},
       [](const CommandLine& l) { return l.options.processes == 1 && l.workerResults.empty(); }},
      {{"--processes", "5"}, [](const CommandLine& l) { return l.options.processes == 5; }},
      {{"--zorvik-worker-results=w.txt"},
       [](const CommandLine& l) { return l.workerResults == "w.txt"; }},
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
         return l.options.csvPath == "f.csv" && l.options.jsonPath.empty();
       }},
      {{"--benchmark_out_format=csv", "--benchmark_out=o.csv"},
       [](const CommandLine& l) {
         return l.options.csvPath == "o.csv" && l.options.jsonPath.empty();
       }},
      {{"--benchmark_out", "o.csv", "--benchmark_out_format", "csv", "--json=j.json"},
       [](const CommandLine& l) {
         return l.options.csvPath == "o.csv" && l.options.jsonPath == "j.json";
       }},
      {{"--benchmark_out=o.json", "--benchmark_out_format=csv", "--benchmark_out_format=json"},
       [](const CommandLine& l) {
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
      {{"--context=os=linux", "--context", "note=a=b,c"},
       [](const CommandLine& l) {
         return l.options.context == Pairs{{"os", "linux"}, {"note", "a=b,c"}};
       }},
      {{"--benchmark_context=cpu=fast,empty=", "--context=k=v"},
       [](const CommandLine& l) {
         return l.options.context == Pairs{{"cpu", "fast"}, {"empty", ""}, {"k", "v"}};
       }},
      {{"--benchmark_min_time=100x"},
       [](const CommandLine& l) {
         return l.options.autoCallsPerSample == 100 && l.options.minTimeSeconds == 1.0;
       }},
      {{"--benchmark_min_time", "2s"},
       [](const CommandLine& l) {
         return l.options.minTimeSeconds == 2.0 && l.options.autoCallsPerSample == 0;
       }},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* argument : c.arguments) {
      line += std::string(" ") + argument;
    }
    SCOPED_TRACE(line);
    const CommandLine parsed = Parse(c.arguments);
    EXPECT_NE(parsed.action, Action::UsageError) << parsed.error;
    EXPECT_TRUE(c.holds(parsed));
  }
}

TEST(ParseCommandLine, RefusesWithOneLineNamingTheOption) {
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* error;
  };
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
       "zorvik: --benchmark_out_format: 'xml' is not a format zorvik writes (json or csv) (see "
       "--help)"},
      {{"--format=html"},
       "zorvik: --format: 'html' is not console, json, csv or markdown (see --help)"},
      {{"--benchmark_format=markdown"},
       "zorvik: --benchmark_format: 'markdown' is not console, json or csv (see --help)"},
      {{"--csv="}, "zorvik: --csv: '' is not a file name (see --help)"},
      {{"--benchmark_out="}, "zorvik: --benchmark_out: '' is not a file name (see --help)"},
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
      {{"--zorvik-worker-results="},
       "zorvik: --zorvik-worker-results= needs a file name (see --help)"},
      {{"--alpha", "five"}, "zorvik: --alpha: 'five' is not a number between 0 and 1 (see --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// Options set in code are held to the command line's checks: the same line
// on standard error, exit 2, nothing run.
TEST(MainWithOptions, RefusesWhatTheCommandLineRefusesWithItsLine) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::initializer_list<const char*> arguments;
    void (*set)(zorvik::Options&);
  };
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
      {{"--fail-above=10"}, [](zorvik::Options& o) { o.failAbovePercent = 10.0; }},
      {{"--benchmark_min_time=18446744073709551615x"},
       [](zorvik::Options& o) { o.autoCallsPerSample = zorvik::kAutoOps; }},
  };
  for (const Case& c : cases) {
    const std::string expected = Parse(c.arguments).error;
    SCOPED_TRACE(expected);
    ASSERT_FALSE(expected.empty());
    zorvik::Options options;
    c.set(options);
    std::ostringstream errors;
    std::streambuf* const previous = std::cerr.rdbuf(errors.rdbuf());
    const int status = zorvik::Main(options);
    std::cerr.rdbuf(previous);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(errors.str(), expected + "\n");
  }
  EXPECT_EQ(zorvik::cli::OptionsError(zorvik::Options{}), "");
}

TEST(HelpText, NamesTheProgramByItsBaseName) {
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
  EXPECT_EQ(Parse({"--help"}).program, "program");
  EXPECT_EQ(ParseCommandLine(0, nullptr).program, "zorvik");
  EXPECT_EQ(zorvik::cli::HelpText("lookup_bench").rfind("Usage: lookup_bench [OPTION]...\n", 0),
            0U);
}

TEST(ParseCommandLine, TakesNoArgumentsAtAll) {
  EXPECT_EQ(ParseCommandLine(0, nullptr).action, Action::Run);
}

}  // namespace

namespace {

// Whatever the order in which the outcomes come, the documented one wins:
// 128 + signal, then 1, then 3.
TEST(ExitStatus, KeepsItsPrecedenceWhateverTheOrder) {
  struct Case {
    std::vector<int> noted;
    int status;
  };
  const Case cases[] = {
      {{}, 0},         {{0, 0}, 0}, {{3}, 3},    {{3, 1}, 1}, {{1, 3}, 1}, {{1, 143, 3}, 143},
      {{130, 1}, 130}, {{2}, 2},    {{3, 2}, 2}, {{2, 3}, 2}, {{2, 1}, 1}, {{1, 2}, 1},
      {{2, 129}, 129},
  };
  for (const Case& c : cases) {
    zorvik::runner::ExitStatus status;
    for (const int noted : c.noted) {
      status.Note(noted);
    }
    EXPECT_EQ(status.value(), c.status);
  }
}

}  // namespace
