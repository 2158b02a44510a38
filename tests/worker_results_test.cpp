// A worker's results read back whole, every field as written, and a text cut
// short or damaged refused: the parent must never take half a worker's
// samples, or a default in place of a figure, for what the worker measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/run_results.h"
#include "running/child_run.h"
#include "running/worker_results.h"
#include "zorvik/benchmark_info.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::CounterKind;
using zorvik::EntryState;
using zorvik::model::CounterSeries;
using zorvik::model::EntryKind;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;
using zorvik::model::UserFigures;
using zorvik::runner::ReadWorkerResults;
using zorvik::runner::WorkerEntry;
using zorvik::runner::WorkerResults;
using zorvik::runner::WorkerResultsText;

// Each struct's members, bound by one name each: a member added to the struct
// breaks these bindings, and with them this test's build, until the
// serializer, the fixture below and this list all have it.
auto Members(const CounterSeries& series) {
  const auto& [kind, values] = series;
  return std::tie(kind, values);
}

auto Members(const UserFigures& user) {
  const auto& [bytesPerCall, itemsPerCall, label, counters] = user;
  return std::tie(bytesPerCall, itemsPerCall, label, counters);
}

auto Members(const EntryResult& result) {
  const auto& [state, samples, callsPerSample, sampleNanoseconds, sampleCpuNanoseconds,
               timeReported, cpuHoldsPauses, sampleProcesses, wallNanoseconds, baselineUnit,
               baselineRatio, perCallRatio, perCallRatioInterval, medianRatio, medianRatioInterval,
               medianRatioConfidence, ratioSpread, slowRounds, sampleInstructions,
               firstSampleInstructions, loopInstructionsPerCall, loneCallNanoseconds, sampleL1Hits,
               sampleLlHits, sampleRamHits, sampleThreadInstructions, sampleInvoluntarySwitches,
               sampleVoluntarySwitches, sampleMigrations, failure, skipped, user] = result;
  return std::tie(
      state, samples, callsPerSample, sampleNanoseconds, sampleCpuNanoseconds, timeReported,
      cpuHoldsPauses, sampleProcesses, wallNanoseconds, baselineUnit, baselineRatio, perCallRatio,
      perCallRatioInterval, medianRatio, medianRatioInterval, medianRatioConfidence, ratioSpread,
      slowRounds, sampleInstructions, firstSampleInstructions, loopInstructionsPerCall,
      loneCallNanoseconds, sampleL1Hits, sampleLlHits, sampleRamHits, sampleThreadInstructions,
      sampleInvoluntarySwitches, sampleVoluntarySwitches, sampleMigrations, failure, skipped, user);
}

auto Members(const WorkerEntry& entry) {
  const auto& [name, result] = entry;
  return std::tie(name, result);
}

auto Members(const WorkerResults& results) {
  const auto& [entries, callOverheadNs, clockStepNs] = results;
  return std::tie(entries, callOverheadNs, clockStepNs);
}

// What a worker hands over of its run: the entries and the clock figures.
// The count of completed entries, the signal, the rounds' seed and whether
// interrupted samples are dropped are the parent's own; a member added to RunResults must be
// weighed here.
WorkerResults Handed(const RunResults& results) {
  const auto& [entries, completed, signal, callOverheadNs, clockStepNs, roundSeed,
               dropInterrupted] = results;
  (void)completed;
  (void)signal;
  (void)roundSeed;
  (void)dropInterrupted;
  WorkerResults handed;
  for (const zorvik::model::RunEntry& entry : entries) {
    handed.entries.push_back({entry.record->getShort(), *entry.result});
  }
  handed.callOverheadNs = callOverheadNs;
  handed.clockStepNs = clockStepNs;
  return handed;
}

// Sameness of values: doubles by their bits, so that NaN, which a counter
// holds for a sample that did not use it, equals itself, and -0 is not 0.
template <typename Value>
bool Same(const Value& first, const Value& second);

template <typename Tuple, std::size_t... Index>
std::vector<std::size_t> DifferingMembers(const Tuple& first, const Tuple& second,
                                          std::index_sequence<Index...> /*indices*/) {
  std::vector<std::size_t> differing;
  ((Same(std::get<Index>(first), std::get<Index>(second)) ? void() : differing.push_back(Index)),
   ...);
  return differing;
}

// The positions of the members in which two values of a struct differ.
template <typename Struct>
std::vector<std::size_t> Differing(const Struct& first, const Struct& second) {
  using Tuple = decltype(Members(first));
  return DifferingMembers(Members(first), Members(second),
                          std::make_index_sequence<std::tuple_size_v<Tuple>>());
}

template <typename Value>
struct Sameness {
  static bool Of(const Value& first, const Value& second) {
    if constexpr (std::is_same_v<Value, double>) {
      return std::memcmp(&first, &second, sizeof first) == 0;
    } else if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value> ||
                         std::is_same_v<Value, std::string>) {
      return first == second;
    } else {
      return Differing(first, second).empty();
    }
  }
};

template <typename Value>
struct Sameness<std::optional<Value>> {
  static bool Of(const std::optional<Value>& first, const std::optional<Value>& second) {
    return first.has_value() == second.has_value() && (!first || Same(*first, *second));
  }
};

template <typename First, typename Second>
struct Sameness<std::pair<First, Second>> {
  static bool Of(const std::pair<First, Second>& first, const std::pair<First, Second>& second) {
    return Same(first.first, second.first) && Same(first.second, second.second);
  }
};

template <typename Item>
struct Sameness<std::vector<Item>> {
  static bool Of(const std::vector<Item>& first, const std::vector<Item>& second) {
    if (first.size() != second.size()) {
      return false;
    }
    for (std::size_t index = 0; index < first.size(); ++index) {
      if (!Same(first[index], second[index])) {
        return false;
      }
    }
    return true;
  }
};

template <typename Key, typename Item>
struct Sameness<std::map<Key, Item>> {
  static bool Of(const std::map<Key, Item>& first, const std::map<Key, Item>& second) {
    return Same(std::vector<std::pair<Key, Item>>(first.begin(), first.end()),
                std::vector<std::pair<Key, Item>>(second.begin(), second.end()));
  }
};

template <typename Value>
bool Same(const Value& first, const Value& second) {
  return Sameness<Value>::Of(first, second);
}

// Every member away from its default, each number its own, and the awkward
// values a text format gets wrong: the largest whole numbers a worker may
// give, NaN, the infinities, -0, a subnormal, and texts that look like the
// format's pieces.
EntryResult EveryFieldSet() {
  EntryResult result;
  result.state = EntryState::Skipped;
  result.samples = 3;
  result.callsPerSample = 1000;
  // A worker's time bound, 3600 s, and 1024 threads' CPU time over it.
  result.sampleNanoseconds = {3600000000000, 0, 12345};
  result.sampleCpuNanoseconds = {7, 0, 3686400000000000};
  result.timeReported = true;
  result.cpuHoldsPauses = true;
  result.sampleProcesses = {0, 4, 2};
  result.wallNanoseconds = 987654321;
  result.baselineUnit = 17;
  result.baselineRatio = 2.5;
  result.perCallRatio = 1.0 / 3.0;
  result.perCallRatioInterval = std::make_pair(-0.0, std::numeric_limits<double>::infinity());
  result.medianRatio = std::numeric_limits<double>::denorm_min();
  result.medianRatioInterval = std::make_pair(0.1, 0.7);
  result.medianRatioConfidence = 0.95;
  result.ratioSpread = std::numeric_limits<double>::max();
  result.slowRounds = -1.5;
  result.failure = "12:not a length\nand a second line";
  result.skipped = true;
  result.user.bytesPerCall = 4096.0;
  result.user.itemsPerCall = std::numeric_limits<double>::quiet_NaN();
  result.user.label = "end\n3:abc ";
  result.user.counters["cache misses"] = {
      CounterKind::PerSecond,
      {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), 1e-300}};
  result.user.counters["two\nlines"] = {CounterKind::PerSample, {}};
  result.user.counters[""] = {CounterKind::PerCall, {42.0}};
  result.sampleInstructions = {std::numeric_limits<std::uint64_t>::max(), 0, 7047};
  result.firstSampleInstructions = 0;
  result.loopInstructionsPerCall = 7.0 / 3.0;
  result.loneCallNanoseconds = 27312.5;
  result.sampleL1Hits = {9000, 1, std::numeric_limits<std::uint64_t>::max()};
  result.sampleLlHits = {0, 17, 3};
  result.sampleRamHits = {5};
  result.sampleThreadInstructions = {1, 2, 3, 4, 5, 6};
  result.sampleInvoluntarySwitches = {1, 0, std::numeric_limits<std::uint64_t>::max()};
  result.sampleVoluntarySwitches = {0, 5, 2};
  result.sampleMigrations = {3, 0};
  return result;
}

// A failed entry with only some members set: the optionals absent, the
// lists empty.
EntryResult Failed() {
  EntryResult result;
  result.state = EntryState::Failed;
  result.failure = "broken";
  result.user.itemsPerCall = 8.0;
  return result;
}

RunResults Written() {
  RunResults results;
  results.clockStepNs = 20.0;  // callOverheadNs stays NaN: not measured
  results.entries.push_back({std::make_shared<BenchmarkInfo>("G", "N", 1, 1, nullptr),
                             EntryKind::Baseline,
                             std::make_shared<const EntryResult>(EveryFieldSet())});
  results.entries.push_back({std::make_shared<BenchmarkInfo>("Group", "end", 1, 1, nullptr),
                             EntryKind::Benchmark, std::make_shared<const EntryResult>(Failed())});
  results.entries.push_back({std::make_shared<BenchmarkInfo>("Group", "Fresh", 1, 1, nullptr),
                             EntryKind::Benchmark, std::make_shared<const EntryResult>()});
  return results;
}

TEST(WorkerResults, TheFixtureSetsEveryMember) {
  // Without this a member added later could be left at its default here, and
  // a serializer that forgot it would still pass.
  const EntryResult set = EveryFieldSet();
  const EntryResult unset;
  EXPECT_EQ(Differing(set, unset).size(), std::tuple_size_v<decltype(Members(set))>);
  EXPECT_EQ(Differing(set.user, unset.user).size(), std::tuple_size_v<decltype(Members(set.user))>);
  const CounterSeries& series = set.user.counters.at("cache misses");
  EXPECT_NE(series.kind, CounterSeries{}.kind);
  EXPECT_FALSE(series.values.empty());
}

TEST(WorkerResults, ReadBackWhole) {
  const RunResults written = Written();
  WorkerResults read;
  std::string error;
  read.entries.push_back({"stale", EveryFieldSet()});
  ASSERT_TRUE(ReadWorkerResults(WorkerResultsText(written), read, error));
  const WorkerResults expected = Handed(written);
  EXPECT_TRUE(Differing(read, expected).empty());
  ASSERT_EQ(read.entries.size(), expected.entries.size());
  for (std::size_t index = 0; index < read.entries.size(); ++index) {
    SCOPED_TRACE(expected.entries[index].name);
    EXPECT_EQ(read.entries[index].name, expected.entries[index].name);
    const EntryResult& result = read.entries[index].result;
    const EntryResult& want = expected.entries[index].result;
    // The positions in Members' list of what came back otherwise.
    EXPECT_EQ(Differing(result, want), std::vector<std::size_t>{});
    EXPECT_EQ(Differing(result.user, want.user), std::vector<std::size_t>{});
  }
  EXPECT_TRUE(std::isnan(read.callOverheadNs));
}

TEST(WorkerResults, RefusesEveryTextCutShort) {
  const std::string text = WorkerResultsText(Written());
  WorkerResults read;
  std::string error;
  ASSERT_TRUE(ReadWorkerResults(text, read, error));
  // All but the last line end, which no reader needs.
  for (std::size_t size = 0; size + 1 < text.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(ReadWorkerResults(text.substr(0, size), read, error));
  }
}

TEST(WorkerResults, RefusesAnotherFormatOrAValueOutOfRange) {
  const std::string text = WorkerResultsText(Written());
  const std::size_t header = text.find('\n') + 1;
  // The first entry's name line ends where its state begins.
  const std::size_t state = text.find("3:G.N\n") + 6;
  ASSERT_EQ(text.substr(state, 2), "3 ");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not a worker's results", "not a worker's results\n"},
      {"the first format", "zorvik-worker-results 1\n" + text.substr(header)},
      {"a state past the last", text.substr(0, state) + "4" + text.substr(state + 1)},
      {"a negative count", text.substr(0, state) + "-3" + text.substr(state + 1)},
      {"another last line", text.substr(0, text.size() - 4) + "more\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkerResults read;
    std::string error;
    EXPECT_FALSE(ReadWorkerResults(c.text, read, error));
  }
}

// A whole text of figures that no worker measures: the parent takes none of
// its entries, and says why.
TEST(WorkerResults, RefusesFiguresNoWorkerMeasures) {
  const auto ran = [] {
    EntryResult result;
    result.state = EntryState::Ran;
    result.samples = 2;
    result.callsPerSample = 10;
    result.sampleNanoseconds = {100, 200};
    return result;
  };
  const auto text = [](const std::vector<std::pair<const char*, EntryResult>>& entries) {
    RunResults results;
    for (const auto& [name, result] : entries) {
      results.entries.push_back({std::make_shared<BenchmarkInfo>("G", name, 1, 1, nullptr),
                                 EntryKind::Benchmark,
                                 std::make_shared<const EntryResult>(result)});
    }
    return WorkerResultsText(results);
  };
  EntryResult nearTop = ran();
  nearTop.sampleNanoseconds[1] = std::numeric_limits<std::uint64_t>::max() - 5;
  EntryResult longWall = ran();
  longWall.wallNanoseconds = 3600000000001;
  EntryResult mostCalls = ran();
  mostCalls.callsPerSample = std::numeric_limits<std::uint64_t>::max();
  EntryResult noCalls = ran();
  noCalls.callsPerSample = 0;
  EntryResult cpuTop = ran();
  cpuTop.sampleCpuNanoseconds = {1, std::numeric_limits<std::uint64_t>::max()};
  EntryResult cpuShort = ran();
  cpuShort.sampleCpuNanoseconds = {1};
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {text({{"A", ran()}, {"B", ran()}, {"A", ran()}}), "a second entry G.A"},
      {text({{"A", ran()}, {"B", nearTop}}), "G.B has a sample longer than a worker may run"},
      {text({{"A", longWall}}), "G.A has a sample longer than a worker may run"},
      {text({{"A", mostCalls}}), "G.A has calls per sample of 18446744073709551615"},
      {text({{"A", noCalls}}), "G.A has calls per sample of 0"},
      {text({{"A", cpuTop}}), "G.A has a sample's CPU time longer than a worker may use"},
      {text({{"A", cpuShort}}), "G.A has not one CPU time per sample"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    WorkerResults read;
    std::string error;
    EXPECT_FALSE(ReadWorkerResults(c.text, read, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(read.entries.empty());
  }
  // A list that claims more items than the text holds is cut short.
  const std::string whole = text({{"A", ran()}});
  const std::size_t list = whole.find(" 2 100 200 ");
  ASSERT_NE(list, std::string::npos) << whole;
  WorkerResults read;
  std::string error;
  EXPECT_FALSE(ReadWorkerResults(
      whole.substr(0, list) + " 268435456 100 200 " + whole.substr(list + 11), read, error));
  EXPECT_EQ(error, "");
}

// The parent reads a child's file only when it is still a regular file of
// a bounded size, whatever the child left in its place.
TEST(ResultsFile, OnlyARegularFileWithinTheBoundIsRead) {
  namespace fs = std::filesystem;
  using zorvik::runner::ReadResultsFile;
  const fs::path folder = fs::path(testing::TempDir()) / "zorvik_results_file_test";
  fs::remove_all(folder);
  fs::create_directories(folder / "folder");
  const std::string results = (folder / "results").string();
  std::ofstream(results, std::ios::binary) << "whole";
  std::string text;
  std::string error;
  ASSERT_TRUE(ReadResultsFile(results, text, error)) << error;
  EXPECT_EQ(text, "whole");
  // A sparse file one byte past the bound is refused by its size, unread.
  const std::string large = (folder / "large").string();
  std::ofstream(large, std::ios::binary).close();
  fs::resize_file(large, zorvik::runner::kMostResultsBytes + 1);
  std::vector<std::pair<std::string, std::string>> cases = {
      {(folder / "folder").string(), "its results file is no longer a file"},
      {(folder / "missing").string(), "its results file is no longer a file"},
      {large, "its results file holds 1073741825 bytes, more than 1073741824"},
  };
  std::error_code linked;
  fs::create_symlink(results, folder / "link", linked);
  if (!linked) {
    cases.emplace_back((folder / "link").string(), "its results file is no longer a file");
  }
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    text = "stale";
    EXPECT_FALSE(ReadResultsFile(path, text, error));
    EXPECT_EQ(error, message);
    EXPECT_EQ(text, "");
  }
  fs::remove_all(folder);
}

}  // namespace
