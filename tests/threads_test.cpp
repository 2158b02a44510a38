// Entries whose body runs on several threads at once, in whole runs with the
// manual clock: each thread's calls, the release, a failing thread, names,
// pairing by thread count, chosen calls and times that the body reports.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/record_access.h"
#include "model/registry.h"
#include "zorvik/zorvik.h"

namespace {

constexpr int kMostThreads = 4;

// What one sample's threads did, kept by TearDown on the run's thread.
struct SampleLog {
  int threadCount = 0;
  int countAtSetUp = 0;
  int indexAtSetUp = -1;
  std::array<std::uint64_t, kMostThreads> calls{};
  std::uint64_t readingsAtSetUp = 0;
  std::array<std::uint64_t, kMostThreads> readingsAtFirstCall{};
  std::array<int, kMostThreads> countSeen{};
  bool allStarted = true;
};

std::mutex logMutex;
std::vector<SampleLog> logs;

class Counted : public zorvik::TestFixture {
 public:
  void SetUp() override {
    readingsAtSetUp = zorvik_test::ClockReadings();
    countAtSetUp = ThreadCount();
    indexAtSetUp = ThreadIndex();
  }
  void TearDown() override {
    SampleLog log;
    // SetUp and TearDown run on the run's thread, as thread 0 of the entry's.
    log.countAtSetUp = countAtSetUp;
    log.indexAtSetUp = indexAtSetUp;
    log.threadCount = ThreadCount();
    log.readingsAtSetUp = readingsAtSetUp;
    for (int index = 0; index < kMostThreads; ++index) {
      const auto at = static_cast<std::size_t>(index);
      log.calls.at(at) = calls.at(at).load();
      log.readingsAtFirstCall.at(at) = firstCall.at(at).load();
      log.countSeen.at(at) = countSeen.at(at).load();
    }
    log.allStarted = allStarted.load();
    const std::lock_guard<std::mutex> lock(logMutex);
    logs.push_back(log);
  }

 protected:
  // Each thread's first call waits, a bounded while, until every thread has
  // made its first call: threads that ran one after another never would.
  void Count() {
    const auto at = static_cast<std::size_t>(ThreadIndex());
    countSeen.at(at) = ThreadCount();
    if (calls.at(at)++ == 0) {
      firstCall.at(at) = zorvik_test::ClockReadings();
      ++started;
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (started.load() < ThreadCount()) {
        if (std::chrono::steady_clock::now() > giveUp) {
          allStarted = false;
          break;
        }
        std::this_thread::yield();
      }
    }
  }

 private:
  std::uint64_t readingsAtSetUp = 0;
  int countAtSetUp = 0;
  int indexAtSetUp = -1;
  std::array<std::atomic<std::uint64_t>, kMostThreads> calls{};
  std::array<std::atomic<std::uint64_t>, kMostThreads> firstCall{};
  std::array<std::atomic<int>, kMostThreads> countSeen{};
  std::atomic<int> started{0};
  std::atomic<bool> allStarted{true};
};

std::atomic<bool> failThreadTwo{false};
std::array<std::atomic<std::uint64_t>, kMostThreads> failingCalls{};

}  // namespace

// Three samples of 5 calls on each of 1, 3 and 4 threads.
DECLARE_BASELINE_MTF(Mt, Count, Counted, 3, 5, zorvik::Threads(1, 3, 4)) { Count(); }

// The body of thread 0 advances the clock 1 us per call, the others not: the
// sample lasts ops microseconds, as long as one thread's calls.
DECLARE_BASELINE_MT(Pair, Base, 2, 10, zorvik::Threads(1, 2)) {
  if (ThreadIndex() == 0) {
    zorvik_test::AdvanceClock(1);
  }
}
DECLARE_BENCHMARK_MT(Pair, Half, 2, 10, zorvik::Threads(4, 2, 1)) {
  if (ThreadIndex() == 0 && ThreadCount() != 4) {
    zorvik_test::AdvanceClockNanoseconds(500);
  }
  if (ThreadIndex() == 0 && ThreadCount() == 4) {
    zorvik_test::AdvanceClock(4);
  }
}

// Thread 2's third call throws in every sample; the others go on to 6 calls.
DECLARE_BENCHMARK_MT(Fail, Thread, 2, 6, zorvik::Threads(4)) {
  const auto at = static_cast<std::size_t>(ThreadIndex());
  if (++failingCalls.at(at) == 3 && ThreadIndex() == 2 && failThreadTwo.load()) {
    throw std::runtime_error("thread 2 gave up");
  }
}
DECLARE_BENCHMARK(Fail, After, 1, 1) {}

// Every call of each of 4 threads advances the shared clock 250 ns: a sample
// lasts 1 us per call of one thread, so 10 ms take 10000 calls.
DECLARE_BENCHMARK_MT(Auto, Calls, 2, zorvik::kAutoOps, zorvik::Threads(4)) {
  zorvik_test::AdvanceClockNanoseconds(250);
}

// Reported times: per call, 0.25 us more than the call before, whatever the
// clock reads; with 2 threads the sample lasts the mean of the two sums.
namespace {
class Reporting : public zorvik::TestFixture {
 protected:
  std::array<std::atomic<std::uint64_t>, kMostThreads> made{};
};
}  // namespace
DECLARE_BENCHMARK_F(Told, One, Reporting, 2, 10) {
  zorvik_test::AdvanceClock(1000);
  SetCallTime(0.25e-6 * static_cast<double>(++made[0]));
}
DECLARE_BENCHMARK_MTF(Told, Two, Reporting, 1, 4, zorvik::Threads(2)) {
  zorvik_test::AdvanceClock(1000);
  SetCallTime(ThreadIndex() == 0 ? 1e-6 : 3e-6);
}

// Times that are no time: Refused.One reports `refusedSeconds`, the two
// threads of Refused.Pair +1 ms and -1 ms, Refused.Sum 20 calls of 1e5 s.
namespace {
double refusedSeconds = 0.0;
}  // namespace
DECLARE_BENCHMARK(Refused, One, 1, 1) { SetCallTime(refusedSeconds); }
DECLARE_BENCHMARK_MT(Refused, Pair, 1, 1, zorvik::Threads(2)) {
  SetCallTime(ThreadIndex() == 0 ? 1e-3 : -1e-3);
}
DECLARE_BENCHMARK(Refused, Sum, 1, 20) { SetCallTime(1e5); }

namespace {

using zorvik::model::ResultOf;

std::shared_ptr<zorvik::BenchmarkInfo> Find(const std::string& name) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  for (const auto& list : {registry.copyBaselines(), registry.copyTests()}) {
    for (const auto& info : list) {
      if (info->getShort() == name) {
        return info;
      }
    }
  }
  return nullptr;
}

int RunSelected(const std::string& filter, std::string* report = nullptr) {
  zorvik::Options options;
  options.filter = filter;
  options.color = zorvik::ColorMode::Never;
  options.summary = false;
  const zorvik_test::CaptureStdout capture;
  const int status = zorvik::Main(options);
  if (report != nullptr) {
    *report = capture.text();
  }
  return status;
}

TEST(ThreadedDeclarations, NameEachThreadCountInTheListsOrder) {
  std::vector<std::string> names;
  for (const auto& info : ZorvikUserBenchmark_Pair_Half_handles) {
    names.push_back(info->getShort());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Pair.Half/threads:4", "Pair.Half/threads:2",
                                             "Pair.Half/threads:1"}));
  EXPECT_EQ(ZorvikUserBenchmark_Pair_Half_handles[0]->getThreads(), 4);
  EXPECT_EQ(ZorvikUserBenchmark_Fail_After_handle->getThreads(), 1);
  EXPECT_EQ(ZorvikUserBenchmark_Pair_Half_handles[0]->getTestName(), "Half/threads:4");
}

// A count given twice would make two entries of one name.
TEST(ThreadedDeclarations, RefuseAnEmptyListCountsOutOfRangeAndACountTwice) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  const std::uint64_t tests = registry.getTestCount();
  const std::uint64_t baselines = registry.getBaselineCount();
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  struct Case {
    zorvik::Threads threads;
    std::shared_ptr<zorvik::Factory> factory;
    std::string error;  // after "zorvik::RegisterTest: G.N "
  };
  const Case cases[] = {
      {zorvik::Threads(), factory, "has an empty thread list"},
      {zorvik::Threads(2, 0), factory, "has a thread count of 0; counts are 1 to 1024"},
      {zorvik::Threads(-3), factory, "has a thread count of -3; counts are 1 to 1024"},
      {zorvik::Threads(1025), factory, "has a thread count of 1025; counts are 1 to 1024"},
      // Not narrowed to 2, nor wrapped to a count in range.
      {zorvik::Threads(4294967298ULL), factory,
       "has a thread count of 4294967298; counts are 1 to 1024"},
      {zorvik::Threads(18446744073709551615ULL), factory,
       "has a thread count of 9223372036854775807; counts are 1 to 1024"},
      {zorvik::Threads(2, 1, 2), factory, "has the thread count 2 twice"},
      {zorvik::Threads(4, 4), factory, "has the thread count 4 twice"},
      {zorvik::Threads(1), nullptr, "has no factory"},
  };
  for (const Case& c : cases) {
    for (const bool baseline : {false, true}) {
      const std::string function = baseline ? "zorvik::RegisterBaseline" : "zorvik::RegisterTest";
      SCOPED_TRACE(function + " " + c.error);
      try {
        (void)(baseline ? zorvik::RegisterBaseline("G", "N", 1, 1, c.factory, c.threads)
                        : zorvik::RegisterTest("G", "N", 1, 1, c.factory, c.threads));
        ADD_FAILURE() << "registered";
      } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), function + ": G.N " + c.error);
      }
    }
  }
  EXPECT_EQ(registry.getTestCount(), tests);
  EXPECT_EQ(registry.getBaselineCount(), baselines);
}

// Each count pairs with the baseline of the same count; one without such a
// baseline, with the group's first.
TEST(ThreadedDeclarations, PairWithTheBaselineOfTheSameThreadCount) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  const auto& half = ZorvikUserBenchmark_Pair_Half_handles;
  EXPECT_EQ(registry.findBaselineFor(*half[0])->getShort(), "Pair.Base/threads:1");
  EXPECT_EQ(registry.findBaselineFor(*half[1])->getShort(), "Pair.Base/threads:2");
  EXPECT_EQ(registry.findBaselineFor(*half[2])->getShort(), "Pair.Base/threads:1");
}

TEST(ThreadedRun, EveryThreadMakesItsCallsAfterOneReleaseInEachSample) {
  logs.clear();
  ASSERT_EQ(RunSelected("^Mt\\."), 0);
  ASSERT_EQ(logs.size(), 9U);  // three samples of each count, in order
  for (std::size_t sample = 0; sample < logs.size(); ++sample) {
    const SampleLog& log = logs[sample];
    const int threads = std::array<int, 3>{1, 3, 4}.at(sample / 3);
    SCOPED_TRACE("sample " + std::to_string(sample) + " on " + std::to_string(threads));
    EXPECT_EQ(log.countAtSetUp, threads);
    EXPECT_EQ(log.indexAtSetUp, 0);
    EXPECT_EQ(log.threadCount, threads);
    EXPECT_TRUE(log.allStarted) << "the threads did not run at once";
    for (int index = 0; index < kMostThreads; ++index) {
      const auto at = static_cast<std::size_t>(index);
      EXPECT_EQ(log.calls.at(at), index < threads ? 5U : 0U) << "thread " << index;
      if (index < threads) {
        EXPECT_EQ(log.countSeen.at(at), threads);
        // Between SetUp and every thread's first call, the release's reading
        // and the thread's own loop's, which it makes after the release (its
        // class's timed loop, whose reading the sample does not use), and at
        // most those of the other threads' loops. None starts before the
        // release, and the last one's end comes after.
        EXPECT_GE(log.readingsAtFirstCall.at(at), log.readingsAtSetUp + 2);
        EXPECT_LE(log.readingsAtFirstCall.at(at),
                  log.readingsAtSetUp + 1 + static_cast<std::uint64_t>(threads));
      }
    }
  }
  EXPECT_EQ(Find("Mt.Count/threads:3")->getState(), zorvik::EntryState::Ran);
}

// Time per call is the sample's time over one thread's calls; calls per
// second count all threads' calls; ratios pair thread counts.
TEST(ThreadedRun, TimesPerCallOfOneThreadAndComparesSameCounts) {
  std::string report;
  ASSERT_EQ(RunSelected("^Pair\\.", &report), 0);
  EXPECT_EQ(Find("Pair.Base/threads:2")->getRunTime(), 10U);
  EXPECT_EQ(Find("Pair.Half/threads:2")->getRunTime(), 5U);
  EXPECT_EQ(Find("Pair.Half/threads:4")->getRunTime(), 40U);
  EXPECT_DOUBLE_EQ(Find("Pair.Half/threads:2")->getUsPerOp(), 0.5);
  EXPECT_DOUBLE_EQ(Find("Pair.Half/threads:4")->getOpsPerSecond(), 4 * 250000.0);
  EXPECT_EQ(Find("Pair.Half/threads:2")->getBaselineRatio(), 0.5);
  EXPECT_EQ(Find("Pair.Half/threads:1")->getBaselineRatio(), 0.5);
  EXPECT_EQ(Find("Pair.Half/threads:4")->getBaselineRatio(), 4.0);
  EXPECT_NE(report.find("[ BASELINE ] Pair.Half/threads:2 0.500000\n"), std::string::npos)
      << report;
}

// In rounds, each thread count takes its samples beside the baseline of the
// same count, and the ratio is per call from the shared rounds.
TEST(ThreadedRun, RoundsTakeThreadedEntries) {
  zorvik::Options options;
  options.filter = "^Pair\\.";
  options.interleave = true;
  options.color = zorvik::ColorMode::Never;
  options.summary = false;
  {
    const zorvik_test::CaptureStdout capture;
    ASSERT_EQ(zorvik::Main(options), 0);
  }
  for (const char* name : {"Pair.Half/threads:1", "Pair.Half/threads:2"}) {
    const auto result = ResultOf(*Find(name));
    EXPECT_EQ(result->state, zorvik::EntryState::Ran) << name;
    EXPECT_EQ(result->perCallRatio, 0.5) << name;
    EXPECT_TRUE(result->perCallRatioInterval.has_value()) << name;
  }
  EXPECT_EQ(ResultOf(*Find("Pair.Half/threads:4"))->perCallRatio, 4.0);
}

// A thread that throws fails the entry; the other threads make all their
// calls of that sample, and the run goes on.
TEST(ThreadedRun, AFailingThreadFailsTheEntryAndTheRunGoesOn) {
  for (auto& calls : failingCalls) {
    calls = 0;
  }
  failThreadTwo = true;
  const int status = RunSelected("^Fail\\.");
  failThreadTwo = false;
  EXPECT_EQ(status, 1);
  const auto failed = Find("Fail.Thread/threads:4");
  EXPECT_EQ(failed->getState(), zorvik::EntryState::Failed);
  EXPECT_EQ(failed->getFailure(), "thread 2 gave up");
  EXPECT_EQ(failingCalls[0].load(), 6U);
  EXPECT_EQ(failingCalls[1].load(), 6U);
  EXPECT_EQ(failingCalls[2].load(), 3U);
  EXPECT_EQ(failingCalls[3].load(), 6U);
  EXPECT_EQ(Find("Fail.After")->getState(), zorvik::EntryState::Ran);
}

TEST(ThreadedRun, ChosenCallsMakeTheWholeSampleLastTheSampleTime) {
  ASSERT_EQ(RunSelected("^Auto\\."), 0);
  const auto info = Find("Auto.Calls/threads:4");
  EXPECT_EQ(info->getOps(), 10000U);
  EXPECT_EQ(info->getRunTime(), 10000U);
}

TEST(ReportedTimes, ReplaceTheClockAndAreSummedExactly) {
  ASSERT_EQ(RunSelected("^Told\\."), 0);
  const auto one = ResultOf(*Find("Told.One"));
  EXPECT_TRUE(one->timeReported);
  // 0.25 us times 1 to 10 in each sample, whose fixture is fresh.
  EXPECT_EQ(one->sampleNanoseconds, (std::vector<std::uint64_t>{13750, 13750}));
  const auto two = ResultOf(*Find("Told.Two/threads:2"));
  // Thread 0 reports 4 us, thread 1 12 us: the mean of the two.
  EXPECT_EQ(two->sampleNanoseconds, (std::vector<std::uint64_t>{8000}));
  EXPECT_FALSE(ResultOf(*Find("Fail.After"))->timeReported);
}

// A value that is not a finite time, 0 or more, nor within a bound fails the
// entry with a message naming it; so do reported times that add up past it.
TEST(ReportedTimes, ValuesThatAreNoTimeFailTheEntryNamingThem) {
  const std::string notATime = "a call's time is a finite number of seconds, 0 or more";
  const struct {
    double seconds;
    std::string failure;
  } cases[] = {
      {std::numeric_limits<double>::infinity(),
       "SetCallTime(inf): more than 1e+06 s, no time a call takes"},
      {1e12, "SetCallTime(1e+12): more than 1e+06 s, no time a call takes"},
      {std::numeric_limits<double>::quiet_NaN(), "SetCallTime(nan): " + notATime},
      {-std::numeric_limits<double>::infinity(), "SetCallTime(-inf): " + notATime},
      {-2.5, "SetCallTime(-2.5): " + notATime},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.failure);
    refusedSeconds = refused.seconds;
    EXPECT_EQ(RunSelected("^Refused\\.One$"), 1);
    const auto info = Find("Refused.One");
    EXPECT_EQ(info->getState(), zorvik::EntryState::Failed);
    EXPECT_EQ(info->getFailure(), refused.failure);
  }
  // A good value after them is taken: nothing of a refused one stays behind.
  refusedSeconds = 2e-6;
  ASSERT_EQ(RunSelected("^Refused\\.One$"), 0);
  EXPECT_EQ(ResultOf(*Find("Refused.One"))->sampleNanoseconds, (std::vector<std::uint64_t>{2000}));
  // +1 ms and -1 ms on two threads are not a sample of 0.
  EXPECT_EQ(RunSelected("^Refused\\.Pair"), 1);
  EXPECT_EQ(Find("Refused.Pair/threads:2")->getFailure(), "SetCallTime(-0.001): " + notATime);
  EXPECT_EQ(RunSelected("^Refused\\.Sum$"), 1);
  EXPECT_EQ(Find("Refused.Sum")->getFailure(),
            "the times SetCallTime reported in one sample add up to 2e+06 s, more than 1e+06 s");
}

// The object of the JSON's "benchmarks" array named `name`, as text.
std::string JsonObject(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"name\": \"" + name + "\"");
  if (at == std::string::npos) {
    return {};
  }
  return json.substr(at, json.find('}', at) - at);
}

// The JSON says how many threads ran, gives CPU time per call beside wall
// time (the manual CPU time runs on through every thread's calls), and marks
// times reported by the body.
TEST(ThreadedRun, JsonGivesThreadsCpuTimePerCallAndReportedTimes) {
  const std::string path = testing::TempDir() + "zorvik_threads_test.json";
  zorvik::Options options;
  options.filter = "^Told\\.";
  options.jsonPath = path;
  options.summary = false;
  {
    const zorvik_test::CaptureStdout capture;
    ASSERT_EQ(zorvik::Main(options), 0);
  }
  std::ifstream file(path);
  const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string two = JsonObject(json, "Told.Two/threads:2_min");
  ASSERT_FALSE(two.empty()) << json;
  // Reported: 8 us for 4 calls of one thread. The CPU time: 1 ms a call of
  // each of the two threads.
  for (const char* field : {"\"threads\": 2,", "\"real_time\": 2000,", "\"cpu_time\": 2e+06,",
                            "\"time_reported_by_body\": true,"}) {
    EXPECT_NE(two.find(field), std::string::npos) << field << " in " << two;
  }
  const std::string one = JsonObject(json, "Told.One");
  EXPECT_NE(one.find("\"threads\": 1,"), std::string::npos) << one;
  EXPECT_NE(one.find("\"real_time\": 1375,"), std::string::npos) << one;
  EXPECT_NE(one.find("\"cpu_time\": 1e+06,"), std::string::npos) << one;
  file.close();
  std::remove(path.c_str());
}

}  // namespace
