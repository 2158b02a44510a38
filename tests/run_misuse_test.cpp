// zorvik::Run under misuse: calls back into zorvik from a body or a SetUp,
// or from a thread that a body starts and joins, two runs in a row, a
// baseline registered during the run, the JSON after a run that threw,
// concurrent readers, and the caller's stream state. Nothing may hang: every
// scenario runs on a thread with a bounded wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <future>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

enum class Action { None, RegisterBaseline, RegisterTest, Run, Json, Html, Main, Throw };
enum class Where { BaselineBody, BenchmarkBody, BaselineSetUp };

Action baselineBody = Action::None;
Action benchmarkBody = Action::None;
Action baselineSetUp = Action::None;
std::uint64_t benchPerCall = 100;
bool registerLateBaseline = false;
// The action runs on a thread that the body starts and joins.
bool onHelperThread = false;

std::shared_ptr<zorvik::Factory> PlainFactory() {
  return std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
}

void PerformNow(Action now) {
  switch (now) {
    case Action::None:
      break;
    case Action::RegisterBaseline:
      (void)zorvik::RegisterBaseline("Added", "Baseline", 1, 1, PlainFactory());
      break;
    case Action::RegisterTest:
      (void)zorvik::RegisterTest("Added", "Benchmark", 1, 1, PlainFactory());
      break;
    case Action::Run:
      zorvik::Run(0, nullptr);
      break;
    case Action::Json: {
      std::ostringstream json;
      zorvik::WriteJsonResults(json);
      break;
    }
    case Action::Html: {
      std::ostringstream html;
      zorvik::WriteHtmlReport(html);
      break;
    }
    case Action::Main:
      (void)zorvik::Main(zorvik::Options{});
      break;
    case Action::Throw:
      throw std::runtime_error("thrown on purpose");
  }
}

// Each action happens once: the first call that meets it clears it. On a
// helper thread, what the action throws is thrown again after the join.
void Perform(Action& action) {
  const Action now = action;
  action = Action::None;
  if (!onHelperThread || now == Action::None) {
    PerformNow(now);
    return;
  }
  std::exception_ptr thrown;
  std::thread helper([now, &thrown] {
    try {
      PerformNow(now);
    } catch (...) {
      thrown = std::current_exception();
    }
  });
  helper.join();
  if (thrown) {
    std::rethrow_exception(thrown);
  }
}

class Hooked : public zorvik::TestFixture {
 public:
  void SetUp() override { Perform(baselineSetUp); }
};

}  // namespace

DECLARE_BASELINE_F(Misuse, Base, Hooked, 2, 1) {
  Perform(baselineBody);
  zorvik_test::AdvanceClock(100);
}
DECLARE_BENCHMARK(Misuse, Bench, 2, 1) {
  Perform(benchmarkBody);
  zorvik_test::AdvanceClock(benchPerCall);
}
DECLARE_BENCHMARK(Misuse, Auto, 0, 1) { zorvik_test::AdvanceClock(50000); }
DECLARE_BENCHMARK(Late, First, 1, 1) {
  if (registerLateBaseline) {
    registerLateBaseline = false;
    (void)zorvik::RegisterBaseline("Late", "Base", 1, 1, PlainFactory());
  }
  zorvik_test::AdvanceClock(10);
}
DECLARE_BENCHMARK(Late, Second, 1, 1) { zorvik_test::AdvanceClock(20); }

namespace {

// Runs `scenario` on its own thread; a scenario that does not end within a
// minute has hung, and the process ends rather than wait for ever.
template <class Scenario>
void Bounded(Scenario scenario) {
  std::packaged_task<void()> task(scenario);
  std::future<void> done = task.get_future();
  std::thread thread(std::move(task));
  if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    std::cerr << "the scenario hung\n";
    std::_Exit(1);
  }
  thread.join();
  done.get();
}

std::string CapturedRun() {
  const zorvik_test::CaptureStdout capture;
  zorvik::Run(0, nullptr);
  return capture.text();
}

void Reset() {
  baselineBody = benchmarkBody = baselineSetUp = Action::None;
  benchPerCall = 100;
  onHelperThread = false;
}

TEST(RunMisuse, CallsBackIntoZorvikAreRefusedOrWork) {
  struct Case {
    Where where;
    Action action;
    const char* refusal;  // empty: the call works
    bool helper = false;  // called from a thread that the body starts and joins
  };
  const Case cases[] = {
      {Where::BaselineBody, Action::RegisterBaseline,
       "zorvik::RegisterBaseline called from Misuse.Base while the baselines run; register "
       "before zorvik::Run instead"},
      {Where::BaselineSetUp, Action::RegisterBaseline,
       "zorvik::RegisterBaseline called from Misuse.Base while the baselines run; register "
       "before zorvik::Run instead"},
      {Where::BenchmarkBody, Action::RegisterTest,
       "zorvik::RegisterTest called from Misuse.Bench while the benchmarks run; register before "
       "zorvik::Run instead"},
      {Where::BenchmarkBody, Action::Run,
       "zorvik::Run called from Misuse.Bench while zorvik runs; call it after the run instead"},
      {Where::BaselineBody, Action::Json,
       "zorvik::WriteJsonResults called from Misuse.Base while zorvik runs; call it after the run "
       "instead"},
      {Where::BenchmarkBody, Action::Html,
       "zorvik::WriteHtmlReport called from Misuse.Bench while zorvik runs; call it after the "
       "run instead"},
      {Where::BaselineSetUp, Action::Main,
       "zorvik::Main called from Misuse.Base while zorvik runs; call it after the run instead"},
      {Where::BaselineBody, Action::RegisterTest, ""},
      {Where::BenchmarkBody, Action::RegisterBaseline, ""},
      // A helper thread is not the running thread: what would wait for the
      // run, and so hang, is refused; what reads or adds goes ahead.
      {Where::BenchmarkBody, Action::Main,
       "zorvik::Main called while zorvik runs on another thread; call it after the run instead",
       true},
      {Where::BaselineSetUp, Action::Run,
       "zorvik::Run called while zorvik runs on another thread; call it after the run instead",
       true},
      {Where::BenchmarkBody, Action::RegisterTest, "", true},
      {Where::BaselineBody, Action::Json, "", true},
      {Where::BenchmarkBody, Action::Html, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    Reset();
    onHelperThread = c.helper;
    (c.where == Where::BaselineBody    ? baselineBody
     : c.where == Where::BenchmarkBody ? benchmarkBody
                                       : baselineSetUp) = c.action;
    std::string refusal;
    Bounded([&refusal] {
      try {
        (void)CapturedRun();
      } catch (const std::logic_error& error) {
        refusal = error.what();
      }
    });
    EXPECT_EQ(refusal, c.refusal);
  }
  // A benchmark that a baseline registers joins the benchmark stage of the
  // same run.
  Reset();
  baselineBody = Action::RegisterTest;
  Bounded([] {
    const std::string report = CapturedRun();
    const std::size_t line = report.find("[ RUN      ] Added.Benchmark");
    ASSERT_NE(line, std::string::npos) << report;
    EXPECT_EQ(report.substr(report.find(' ', line + 20), 32), " -- 1 run, 1 operation per run.\n");
  });
  // After every refusal zorvik runs normally again.
  Reset();
  Bounded([] {
    EXPECT_NE(CapturedRun().find("[ BASELINE ] Misuse.Bench 1.000000"), std::string::npos);
  });
}

TEST(RunMisuse, EachRunMeasuresAfresh) {
  Reset();
  const std::string first = CapturedRun();
  benchPerCall = 300;  // three times slower in the second run
  const std::string second = CapturedRun();
  EXPECT_NE(first.find("[ BASELINE ] Misuse.Bench 1.000000\n"), std::string::npos) << first;
  EXPECT_NE(second.find("[ BASELINE ] Misuse.Bench 3.000000\n"), std::string::npos) << second;
  // The automatic entry stays automatic, with the same samples.
  for (const std::string* report : {&first, &second}) {
    EXPECT_NE(report->find("[ RUN      ] Misuse.Auto -- Auto Run, 1 operation per run.\n"
                           "[   AUTO   ] Misuse.Auto -- 30 samples, 1 operation per run.\n"),
              std::string::npos)
        << *report;
  }
  EXPECT_EQ(ZorvikUserBenchmark_Misuse_Bench_handle->getTotalRunTime(), 600U);
  EXPECT_EQ(ZorvikUserBenchmark_Misuse_Auto_handle->getSamples(), 30U);
}

TEST(RunMisuse, ABaselineRegisteredDuringTheRunIsNeitherRunNorUsed) {
  Reset();
  registerLateBaseline = true;
  const std::string report = CapturedRun();
  EXPECT_EQ(report.find("[ BASELINE ] Late."), std::string::npos) << report;
  // Counted among the entries only if it ran, and it did not.
  EXPECT_EQ(report.find("] Late.Base"), std::string::npos) << report;
  std::size_t done = 0;
  for (std::size_t at = report.find("[     DONE ]"); at != std::string::npos;
       at = report.find("[     DONE ]", at + 1)) {
    ++done;
  }
  EXPECT_NE(report.find("Completed.  " + std::to_string(done) + " tests complete."),
            std::string::npos)
      << report;
  std::ostringstream json;
  zorvik::WriteJsonResults(json);
  const std::string text = json.str();
  const std::size_t late = text.find("\"name\": \"Late.Base_min\"");
  ASSERT_NE(late, std::string::npos);
  const std::string entry = text.substr(late, text.find('}', late) - late);
  EXPECT_NE(entry.find("\"state\": \"not run\""), std::string::npos) << entry;
  EXPECT_EQ(entry.find("real_time"), std::string::npos) << entry;
}

TEST(RunMisuse, AfterARunThatThrewTheJsonHoldsOnlyMeasurements) {
  Reset();
  benchmarkBody = Action::Throw;
  EXPECT_THROW((void)CapturedRun(), std::runtime_error);
  std::ostringstream json;
  zorvik::WriteJsonResults(json);
  const std::string text = json.str();
  EXPECT_EQ(text.find("18446744073709551615"), std::string::npos);
  EXPECT_EQ(text.find("e+21"), std::string::npos);
  // The baseline ran; the benchmark that threw and those after it did not.
  EXPECT_NE(text.find("\"state\": \"ran\""), std::string::npos);
  EXPECT_NE(text.find("\"state\": \"not run\""), std::string::npos);
}

// A writer of the results on another thread goes on while the run does, and
// a baseline that registers a benchmark meanwhile deadlocks nothing.
TEST(RunMisuse, AConcurrentWriterOfTheResultsGoesOnDuringTheRun) {
  Reset();
  baselineBody = Action::RegisterTest;
  Bounded([] {
    std::thread reader([] {
      for (int i = 0; i < 20; ++i) {
        std::ostringstream json;
        zorvik::WriteJsonResults(json);
        EXPECT_NE(json.str().find("\"benchmarks\""), std::string::npos);
      }
    });
    (void)CapturedRun();
    reader.join();
  });
}

// A record read on another thread while runs go on: every result it shows is
// whole, either the one before a run (no samples, or all of them) or the
// run's own, never one half written; ThreadSanitizer sees no race.
TEST(RunMisuse, AReaderOnAnotherThreadSeesWholeResults) {
  Reset();
  const auto& record = ZorvikUserBenchmark_Misuse_Bench_handle;
  std::atomic<bool> running{true};
  std::atomic<std::uint64_t> reads{0};
  std::string seen;
  Bounded([&] {
    std::thread reader([&] {
      while (running.load()) {
        const std::vector<std::uint64_t> samples = record->getSampleTimes();
        const std::uint64_t best = record->getRunTime();
        const std::string description = record->get();
        if (samples.size() != 0 && samples.size() != 2) {
          seen = std::to_string(samples.size()) + " samples";
        }
        if (best != UINT64_MAX && best != 100 && best != 300) {
          seen = "a best of " + std::to_string(best);
        }
        if (description != "Misuse.Bench -- 2 samples, 1 operation per run.") {
          seen = description;
        }
        ++reads;
        // Under valgrind, which runs one thread at a time, a reader that never
        // yields would take the runs' time too.
        std::this_thread::yield();
      }
    });
    // Runs go on until the reader has read through many of them.
    for (int run = 0; run < 20 || reads.load() < 1000; ++run) {
      benchPerCall = run % 2 == 0 ? 100 : 300;
      (void)CapturedRun();
    }
    running = false;
    reader.join();
  });
  EXPECT_EQ(seen, "");
}

TEST(RunMisuse, TheCallersStreamStateSurvivesTheRun) {
  Reset();
  std::cout << std::hex << std::setprecision(2) << std::showpos;
  const std::ios_base::fmtflags flags = std::cout.flags();
  const std::string report = CapturedRun();
  EXPECT_EQ(std::cout.flags(), flags);
  EXPECT_EQ(std::cout.precision(), 2);
  std::cout << std::dec << std::setprecision(6) << std::noshowpos;
  EXPECT_NE(report.find("[     DONE ] Misuse.Base  (0.000100 sec) [1 calls in 100 usec] "
                        "[100.000000 us/call] [10000.000000 calls/sec]\n"),
            std::string::npos)
      << report;
}

}  // namespace
