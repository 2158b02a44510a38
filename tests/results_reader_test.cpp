// Saved results read back: zorvik's layout, Google Benchmark's file, units,
// and one clear error line for every file that is not results.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reporting/results_reader.h"

namespace {

using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::report::ParseResults;
using zorvik::report::ReadResults;
using zorvik::report::ResultsMeasure;

// Each use appends a name that starts with a slash, so the directory is given without a trailing
// one.
const std::string kDataDir = ZORVIK_TEST_DATA_DIR;

// Keeps the run's order and any repeats, so comparing the result with a list checks that entries
// stand in the order the file first names them and that no name got two entries.
std::vector<std::string> NamesOf(const MeasuredRun& run) {
  std::vector<std::string> names;
  for (const MeasuredEntry& entry : run) {
    names.push_back(entry.name);
  }
  return names;
}

// Binary mode keeps the bytes as stored, so the string's size is the file's size. A file that does
// not open yields an empty string rather than an error, which is why the caller checks the size.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// An entry that failed or made no calls must keep its place in the run with an empty list of
// times; dropping it would shift the index of whatever follows.
TEST(ReadResults, TakesZorviksSamplesAndKeepsEntriesWithoutTimes) {
  MeasuredRun run;
  std::string error;
  // ASSERT rather than EXPECT, because a failed read leaves no entries and the indexing further
  // down would run past the end.
  ASSERT_TRUE(ReadResults(kDataDir + "/zorvik_results.json", run, error)) << error;
  EXPECT_EQ(NamesOf(run), (std::vector<std::string>{"Parse.Small", "Parse.Large", "Parse.Broken",
                                                    "Parse.NoCalls"}));
  // These figures are whole numbers that a double holds exactly, so they are compared without
  // tolerance, in file order and not sorted.
  EXPECT_EQ(run[0].nanoseconds, (std::vector<double>{1200.0, 1250.0, 1190.0, 1230.0, 1210.0}));
  EXPECT_EQ(run[1].nanoseconds, (std::vector<double>{45000.0, 46000.0, 44500.0}));
  EXPECT_TRUE(run[2].nanoseconds.empty());
  EXPECT_TRUE(run[3].nanoseconds.empty());
}

TEST(ReadResults, ReadsGoogleBenchmarksRepetitionsInNanoseconds) {
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ReadResults(kDataDir + "/google_benchmark.json", run, error)) << error;
  // The aggregates (BM_StringCopy_mean, ...) name no entry of their own; the
  // runs that reported an error give no time.
  EXPECT_EQ(NamesOf(run),
            (std::vector<std::string>{"BM_StringCopy", "BM_Sum/64", "BM_Sum/4096", "BM_Fails"}));
  ASSERT_EQ(run[0].nanoseconds.size(), 5U);
  EXPECT_DOUBLE_EQ(run[0].nanoseconds[0], 37.05567399440185);
  // Written in microseconds.
  ASSERT_EQ(run[1].nanoseconds.size(), 5U);
  // Turning microseconds into nanoseconds may round the last bit, so the comparison allows the few
  // units in the last place that EXPECT_DOUBLE_EQ accepts.
  EXPECT_DOUBLE_EQ(run[1].nanoseconds[0], 47.7900796106155);
  ASSERT_EQ(run[2].nanoseconds.size(), 5U);
  // The fifth and last repetition, which shows that the order holds to the end of the list and not
  // just at its start.
  EXPECT_DOUBLE_EQ(run[2].nanoseconds[4], 2749.8499230774756);
  EXPECT_TRUE(run[3].nanoseconds.empty());
}

// A family's fitted curve and rms (NAME_BigO, NAME_RMS) are no entries.
TEST(ParseResults, ConvertsEveryTimeUnitAndNamesAggregatesAfterTheirEntry) {
  // Eleven records make six entries. The two S records are samples of one entry. Only_mean and
  // N_median carry no run_name, so their entry is found by cutting the aggregate's name off the
  // end: the first creates Only, the second falls to the N already there. Null needs no time_unit,
  // since it has no time to convert.
  const std::string text = R"({"benchmarks": [
    {"name": "N", "run_type": "iteration", "real_time": 1.5, "time_unit": "ns"},
    {"name": "U", "run_type": "iteration", "real_time": 1.5, "time_unit": "us"},
    {"name": "M", "run_type": "iteration", "real_time": 1.5, "time_unit": "ms"},
    {"name": "S", "run_type": "iteration", "real_time": 1.5, "time_unit": "s"},
    {"name": "S", "run_type": "iteration", "real_time": 2, "time_unit": "s"},
    {"name": "Only_mean", "run_type": "aggregate", "aggregate_name": "mean", "real_time": 1,
     "time_unit": "ns"},
    {"name": "N_median", "run_type": "aggregate", "aggregate_name": "median"},
    {"name": "Null", "run_type": "iteration", "real_time": null},
    {"name": "Fam_BigO", "run_name": "Fam", "run_type": "aggregate", "aggregate_name": "BigO",
     "real_coefficient": 2, "big_o": "N", "time_unit": "ns"},
    {"name": "Fam_RMS", "run_name": "Fam", "run_type": "aggregate", "aggregate_name": "RMS",
     "rms": 0.1},
    {"name": "BM_Lookup_BigO", "run_type": "aggregate", "aggregate_name": "BigO"}
  ]})";
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ParseResults(text, "units.json", run, error)) << error;
  EXPECT_EQ(NamesOf(run), (std::vector<std::string>{"N", "U", "M", "S", "Only", "Null"}));
  EXPECT_EQ(run[0].nanoseconds, std::vector<double>{1.5});
  // 1.5 us is 1.5 * 1000 = 1500 ns; likewise 1.5 ms is 1.5e6 and 1.5 s is 1.5e9. All of these are
  // exact in a double, so plain equality is enough.
  EXPECT_EQ(run[1].nanoseconds, std::vector<double>{1500.0});
  EXPECT_EQ(run[2].nanoseconds, std::vector<double>{1.5e6});
  EXPECT_EQ(run[3].nanoseconds, (std::vector<double>{1.5e9, 2e9}));
  // A mean gives its entry a name but no sample: the 1 ns of Only_mean must not turn up here. A
  // median is treated differently, as the test of entries with only aggregates shows.
  EXPECT_TRUE(run[4].nanoseconds.empty());
  EXPECT_TRUE(run[5].nanoseconds.empty());
}

TEST(ParseResults, KeepsEachSamplesProcess) {
  // P's samples are split by a record of Q, so samples have to be gathered by name and not by
  // being neighbours in the file.
  const std::string text = R"({"benchmarks": [
    {"name": "P", "run_type": "iteration", "real_time": 1, "time_unit": "ns", "process_index": 0},
    {"name": "Q", "run_type": "iteration", "real_time": 5, "time_unit": "ns"},
    {"name": "P", "run_type": "iteration", "real_time": 2, "time_unit": "ns", "process_index": 1},
    {"name": "P", "run_type": "iteration", "real_time": 3, "time_unit": "ns", "process_index": 1},
    {"name": "R", "run_type": "iteration", "real_time": 7, "time_unit": "ns", "process_index": 2},
    {"name": "R", "run_type": "iteration", "real_time": 8, "time_unit": "ns"},
    {"name": "P_mean", "run_type": "aggregate", "aggregate_name": "mean", "run_name": "P"}
  ]})";
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ParseResults(text, "processes.json", run, error)) << error;
  ASSERT_EQ(NamesOf(run), (std::vector<std::string>{"P", "Q", "R"}));
  // Runs parallel to nanoseconds: P's times 1, 2 and 3 came from processes 0, 1 and 1. P_mean adds
  // no element.
  EXPECT_EQ(run[0].processes, (std::vector<std::size_t>{0, 1, 1}));
  // One process alone keeps no indices; a sample without one is process 0's.
  EXPECT_TRUE(run[1].processes.empty());
  // The order is that of the samples, not of the indices: 7 ns came from process 2, and the 8 ns
  // record without an index counts as 0.
  EXPECT_EQ(run[2].processes, (std::vector<std::size_t>{2, 0}));
}

// A counted run's file: the context names the measure, and each iteration
// run carries its count per call; the aggregates' counts are not samples.
TEST(ParseResults, KeepsEachSamplesInstructionsAndTheFilesMeasure) {
  // The measure sits beside a nested array of objects in the context, so the reader has to get
  // past nested values there. T has no counter although the file is a counted one, which is
  // allowed.
  const std::string counted = R"({"context": {"date": "x", "measure": "instructions",
      "caches": [{"type": "Data", "size": 32768}]},
    "benchmarks": [
    {"name": "C", "run_type": "iteration", "real_time": 9, "time_unit": "ns", "instructions": 12.5},
    {"name": "C", "run_type": "iteration", "real_time": 8, "time_unit": "ns", "instructions": 12.5},
    {"name": "C_median", "run_type": "aggregate", "aggregate_name": "median", "run_name": "C",
     "real_time": 8.5, "time_unit": "ns", "instructions": 99},
    {"name": "T", "run_type": "iteration", "real_time": 1, "time_unit": "ns"}
  ]})";
  const struct {
    const char* what;
    std::string text;
    ResultsMeasure measure;
  } cases[] = {
      {"counted", counted, ResultsMeasure::Instructions},
      {"another measure", R"({"context": {"measure": "time"}, "benchmarks": []})",
       ResultsMeasure::Time},
      // The cache simulation's files hold the same instruction counts.
      {"cache simulation", R"({"context": {"measure": "cache"}, "benchmarks": []})",
       ResultsMeasure::Instructions},
      // Google Benchmark's files say nothing of a measure.
      {"no measure", R"({"context": {"executable": "x"}, "benchmarks": []})", ResultsMeasure::Time},
      {"a measure outside the context", R"({"benchmarks": [], "measure": "instructions"})",
       ResultsMeasure::Time},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeasuredRun run;
    std::string error;
    // Starts at the opposite of what is expected, so the check passes only if the parser wrote the
    // value. For a file that names no measure, it must therefore set Time itself and not just
    // leave the variable alone.
    ResultsMeasure measure =
        c.measure == ResultsMeasure::Time ? ResultsMeasure::Instructions : ResultsMeasure::Time;
    ASSERT_TRUE(ParseResults(c.text, "counts.json", run, error, &measure)) << error;
    EXPECT_EQ(measure, c.measure);
  }
  MeasuredRun run;
  std::string error;
  // Parsed again without the measure argument: the counts are stored in the run whether or not the
  // caller asks for the measure.
  ASSERT_TRUE(ParseResults(counted, "counts.json", run, error));
  ASSERT_EQ(NamesOf(run), (std::vector<std::string>{"C", "T"}));
  // One count per sample, in step with nanoseconds. The 99 of C_median must not become a third
  // element.
  EXPECT_EQ(run[0].instructions, (std::vector<double>{12.5, 12.5}));
  EXPECT_EQ(run[0].nanoseconds, (std::vector<double>{9, 8}));
  EXPECT_TRUE(run[1].instructions.empty());
}

// A text to parse and the complete error line it must give. The line is compared as a whole, so
// any change of wording in the reader has to be made here too.
struct Case {
  std::string text;
  std::string error;
};

// N is deduced from the array, so cases can be added to a table without keeping a count.
template <std::size_t N>
void ExpectRefused(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    // Some texts run to hundreds of thousands of characters, so a failure message shows just the
    // first 200.
    SCOPED_TRACE(c.text.substr(0, 200));
    // Whatever the run held before is gone: nothing is half-read.
    MeasuredRun run = {{"Stale", {1.0}}};
    std::string error;
    EXPECT_FALSE(ParseResults(c.text, "f.json", run, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(run.empty());
  }
}

TEST(ParseResults, RefusesWhatIsNotResultsWithOneLine) {
  // Shared by texts that are valid JSON of the wrong shape. Empty, cut short and malformed texts
  // have wordings of their own and are spelled out in full.
  const std::string prefix = "f.json: is not a results file: ";
  // The 53 bytes are the full length of the truncated text, and in "{} x" column 4 is the x after
  // a complete value. Indices count from 0. Errors about the name or run_type give the index
  // alone, while those about a time, unit or process index add the entry's name in parentheses.
  const Case cases[] = {
      {"", "f.json: is empty, not a results file"},
      {" \n", "f.json: is empty, not a results file"},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration")",
       "f.json: is cut short: the JSON ends after 53 bytes, before it is complete"},
      {"nope",
       "f.json: is not JSON: parse error at line 1, column 2: syntax error while parsing "
       "value - invalid literal"},
      {"{} x",
       "f.json: is not JSON: parse error at line 1, column 4: syntax error while parsing "
       "value - invalid literal"},
      {R"({"a": 1})", prefix + "it has no \"benchmarks\" array"},
      {"[]", prefix + "it has no \"benchmarks\" array"},
      {R"({"benchmarks": {}})", prefix + "it has no \"benchmarks\" array"},
      {R"({"benchmarks": [1]})", prefix + "benchmarks[0] is not an object"},
      {R"({"benchmarks": [{"run_type": "iteration"}]})",
       prefix + "benchmarks[0] has no \"name\" string"},
      {R"({"benchmarks": [{"name": 3, "run_type": "iteration"}]})",
       prefix + "benchmarks[0] has no \"name\" string"},
      {R"({"benchmarks": [{"name": "A", "run_type": "aggregate"}, {"name": "B", "run_type": 1}]})",
       prefix + "benchmarks[1] has a run_type that is not a string"},
      {R"({"benchmarks": [{"name": "A", "run_type": "sample"}]})",
       prefix + "benchmarks[0] has run_type \"sample\", not \"iteration\" or \"aggregate\""},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": "fast"}]})",
       prefix + "benchmarks[0] (A) has a real_time that is not a time: \"fast\""},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": -1}]})",
       prefix + "benchmarks[0] (A) has a real_time that is not a time: -1"},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": 1}]})",
       prefix + "benchmarks[0] (A) has no time_unit of ns, us, ms or s"},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": 1,
           "time_unit": "ks"}]})",
       prefix + "benchmarks[0] (A) has no time_unit of ns, us, ms or s"},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": 1,
           "time_unit": "ns", "process_index": -1}]})",
       prefix + "benchmarks[0] (A) has a process_index that is not a count of 0 or more"},
      {R"({"benchmarks": [{"name": "A", "run_type": "iteration", "real_time": 1,
           "time_unit": "ns", "process_index": 1.5}]})",
       prefix + "benchmarks[0] (A) has a process_index that is not a count of 0 or more"},
  };
  ExpectRefused(cases);
}

// Values too large, too deep or too long to show are named, never shown whole;
// times that overflow their unit and second entries of a name are refused.
TEST(ParseResults, RefusesHostileValuesWithAShortLineNamingTheEntry) {
  // 100000 arrays, each inside the last. A reader that called itself once per level could run out
  // of stack here, and the message must say "an array" without printing it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The flat counterpart: one array of 200001 zeros, large by its length and not by its depth.
  std::string wide = "[0";
  for (int i = 0; i < 200000; ++i) {
    wide += ",0";
  }
  wide += "]";
  const std::string prefix = "f.json: is not a results file: benchmarks[0] (A) has a real_time ";
  // An unfinished record: each case appends the remaining members and then closes the object, the
  // array and the file.
  const std::string run = R"({"benchmarks": [{"name": "A", "run_type": "iteration", )";
  // One complete record of B as repetition 0, with the array left open. The case adds another
  // repetition 0 of B, which is refused; repeated names without a repetition_index are simply
  // further samples.
  const std::string second =
      R"({"benchmarks": [{"name": "B", "run_type": "iteration", "real_time": 1,
      "time_unit": "ns", "repetition_index": 0}, )";
  // 1e300 s would be 1e309 ns, beyond the largest double of about 1.8e308. 1.7e308 ns still fits
  // in a double and is refused all the same, so the limit lies lower. Long strings are cut to 40
  // characters plus "...". The two C records clash because C_median without a run_name and the
  // run_name C both lead to entry C, each with a median.
  const Case cases[] = {
      {run + R"("real_time": )" + deep + "}]}", prefix + "that is not a time: an array"},
      {run + R"("real_time": )" + wide + "}]}", prefix + "that is not a time: an array"},
      {run + R"("real_time": {"a": 1}}]})", prefix + "that is not a time: an object"},
      {run + R"("real_time": ")" + std::string(100000, 'x') + "\"}]}",
       prefix + "that is not a time: \"" + std::string(40, 'x') + "...\""},
      {run + R"("real_time": 1e300, "time_unit": "s"}]})",
       prefix + "of 1e+300 s, too long to be a time per call"},
      {run + R"("real_time": 1.7e308, "time_unit": "ns"}]})",
       prefix + "of 1.7e+308 ns, too long to be a time per call"},
      {R"({"benchmarks": [{"name": "A", "run_type": ")" + std::string(1000, 'y') + "\"}]}",
       "f.json: is not a results file: benchmarks[0] has run_type \"" + std::string(40, 'y') +
           R"(...", not "iteration" or "aggregate")"},
      {second + R"({"name": "B", "run_type": "iteration", "real_time": 2, "time_unit": "ns",
        "repetition_index": 0}]})",
       "f.json: is not a results file: benchmarks[1] (B) is a second entry of that name (a "
       "second repetition 0): two entries of one name cannot be told apart"},
      {R"({"benchmarks": [{"name": "C_median", "run_type": "aggregate", "aggregate_name": "median"},
        {"name": "C", "run_name": "C", "run_type": "aggregate", "aggregate_name": "median"}]})",
       "f.json: is not a results file: benchmarks[1] (C) is a second entry of that name (a "
       "second aggregate median): two entries of one name cannot be told apart"},
      {run + R"("real_time": 1, "time_unit": "ns", "instructions": -3}]})",
       "f.json: is not a results file: benchmarks[0] (A) has an instructions counter that is not "
       "a count: -3"},
      {run + R"("real_time": 1, "time_unit": "ns", "instructions": ")" + std::string(1000, 'z') +
           "\"}]}",
       "f.json: is not a results file: benchmarks[0] (A) has an instructions counter that is not "
       "a count: \"" +
           std::string(40, 'z') + "...\""},
  };
  ExpectRefused(cases);
}

TEST(ParseResults, ReadsRunsWithoutRunTypeAsIterationsAndMarksFailures) {
  // As Google Benchmark wrote before run_type: every run an iteration.
  const std::string text = R"({"benchmarks": [
    {"name": "BM_One", "iterations": 1000, "real_time": 10, "cpu_time": 10, "time_unit": "ns"},
    {"name": "BM_One", "iterations": 1000, "real_time": 12, "cpu_time": 12, "time_unit": "ns"},
    {"name": "BM_Two", "iterations": 1000, "real_time": 3, "cpu_time": 3, "time_unit": "us"},
    {"name": "BM_Err", "error_occurred": true, "error_message": "broke"}
  ]})";
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ParseResults(text, "old.json", run, error)) << error;
  EXPECT_EQ(NamesOf(run), (std::vector<std::string>{"BM_One", "BM_Two", "BM_Err"}));
  EXPECT_EQ(run[0].nanoseconds, (std::vector<double>{10.0, 12.0}));
  EXPECT_EQ(run[1].nanoseconds, std::vector<double>{3000.0});
  EXPECT_FALSE(run[0].failed);
  // The reported error sets this flag, and the record needs neither real_time nor time_unit to be
  // accepted.
  EXPECT_TRUE(run[2].failed);
  EXPECT_TRUE(run[2].nanoseconds.empty());
}

// An aggregate that names no kind is one more run of its entry, as Google
// Benchmark's tools read it; one that names its kind stays an aggregate.
TEST(ParseResults, ReadsAnAggregateWithoutItsKindAsARun) {
  // The third record of short has the number 3 as its aggregate_name; a kind that is not a string
  // counts as none, so it is a run too.
  const std::string text = R"({"benchmarks": [
    {"name": "BM_One", "run_type": "aggregate", "real_time": 10, "time_unit": "ns"},
    {"name": "short", "run_type": "aggregate", "real_time": 8, "time_unit": "ns"},
    {"name": "short", "run_type": "aggregate", "real_time": 7, "time_unit": "ns"},
    {"name": "short", "run_type": "aggregate", "aggregate_name": 3, "real_time": 6,
     "time_unit": "ns"},
    {"name": "short_mean", "run_name": "short", "run_type": "aggregate", "aggregate_name": "mean",
     "real_time": 100, "time_unit": "ns"}
  ]})";
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ParseResults(text, "nameless.json", run, error)) << error;
  EXPECT_EQ(NamesOf(run), (std::vector<std::string>{"BM_One", "short"}));
  EXPECT_EQ(run[0].nanoseconds, std::vector<double>{10.0});
  // The three records without a kind give 8, 7 and 6 in file order; the 100 of short_mean stays
  // out.
  EXPECT_EQ(run[1].nanoseconds, (std::vector<double>{8.0, 7.0, 6.0}));
  // The times came from runs, so the entry is not marked as resting on a median.
  EXPECT_FALSE(run[1].medianOnly);
}

TEST(ReadResults, TakesTheMedianOfAnEntryThatHasOnlyAggregates) {
  MeasuredRun run;
  std::string error;
  ASSERT_TRUE(ReadResults(kDataDir + "/google_benchmark_aggregates_after.json", run, error))
      << error;
  ASSERT_EQ(NamesOf(run), (std::vector<std::string>{"BM_Copy", "BM_Fill/64"}));
  // The median stands in as the single sample. Since one element looks just like an entry measured
  // once, medianOnly is what tells the two apart.
  EXPECT_EQ(run[0].nanoseconds, std::vector<double>{111.0});
  EXPECT_TRUE(run[0].medianOnly);
  EXPECT_EQ(run[1].nanoseconds, std::vector<double>{9000.0});
  // An entry with samples keeps them and ignores its median.
  ASSERT_TRUE(ReadResults(kDataDir + "/zorvik_results.json", run, error)) << error;
  // The same run object was full from the file before, so a read replaces its contents: index 0 is
  // now Parse.Small with its five samples.
  EXPECT_FALSE(run[0].medianOnly);
  EXPECT_EQ(run[0].nanoseconds.size(), 5U);
  // Index 2 is Parse.Broken, whose list of times is empty in the first test of this file.
  EXPECT_TRUE(run[2].failed);
}

TEST(ReadResults, NamesAMissingOrTruncatedFile) {
  MeasuredRun run;
  std::string error;
  const std::string missing = kDataDir + "/no_such_file.json";
  EXPECT_FALSE(ReadResults(missing, run, error));
  // rfind from position 0 can match only at the start, so this tests for a prefix. The reason
  // after the colon is left unchecked, and is printed if the check fails.
  EXPECT_EQ(error.rfind(missing + ": cannot be opened: ", 0), 0U) << error;

  const std::string text = FileText(kDataDir + "/google_benchmark.json");
  // Stops here if the file did not load: half of an empty text would give the "is empty" error
  // instead of the one under test.
  ASSERT_GT(text.size(), 1000U);
  // Any cut before the closing brace of the outer object leaves the JSON incomplete, so the exact
  // middle does not matter. The message must then report the length of this half.
  const std::string half = text.substr(0, text.size() / 2);
  EXPECT_FALSE(ParseResults(half, "half.json", run, error));
  EXPECT_EQ(error, "half.json: is cut short: the JSON ends after " + std::to_string(half.size()) +
                       " bytes, before it is complete");
  EXPECT_TRUE(run.empty());
}

}  // namespace
