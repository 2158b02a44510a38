// zorvik::Run when a body or a SetUp throws: the exception leaves Run as it
// was thrown, the lines written before it stay written, both list locks are
// free again, and the failing record keeps what its earlier samples stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/registry.h"
#include "scripted_fixture.h"
#include "zorvik/zorvik.h"

namespace {

using Hook = zorvik_test::Step;
using zorvik_test::Fault;
using zorvik_test::kNever;
using zorvik_test::Script;

// Every call of an entry's n-th fixture (counted over the whole process)
// takes perCall(n) microseconds.
Script shaky{"ShakyBase", [](std::uint64_t) -> std::uint64_t { return 70; }};
Script faulty{"Faulty", [](std::uint64_t n) -> std::uint64_t { return 60 - 10 * n; }};

// Fixtures with a SetUp, which the declaration macros cannot give.
template <Script* script>
using Scripted = zorvik_test::ScriptedFixtureOf<script>;

int neverCalls = 0;

}  // namespace

// In registration order. Faults.Base is the group's first baseline.
DECLARE_BASELINE(Faults, Base, 2, 1) { zorvik_test::AdvanceClock(100); }

namespace {
const auto shakyHandle = zorvik::RegisterBaseline(
    "Faults", "ShakyBase", 2, 1, std::make_shared<zorvik::GenericFactory<Scripted<&shaky>>>());
}  // namespace

DECLARE_BENCHMARK(Faults, Steady, 1, 2) { zorvik_test::AdvanceClock(150); }

namespace {
const auto faultyHandle = zorvik::RegisterTest(
    "Faults", "Faulty", 0, 4, std::make_shared<zorvik::GenericFactory<Scripted<&faulty>>>());
}  // namespace

DECLARE_BENCHMARK(Faults, Never, 1, 1) { ++neverCalls; }

namespace {

using zorvik::BenchmarkInfo;
using zorvik::BenchmarkRegistry;

// Steps of one story, each a Run over the same records: a record that failed
// is run again by the next step, which measures it afresh.
struct Step {
  const char* what;
  Script* script;
  Hook hook;
  std::uint64_t failAt;
  // The whole report of this Run, which ends with the failing entry's RUN line.
  std::string report;
  // The failing record afterwards.
  const std::shared_ptr<BenchmarkInfo>* record;
  std::uint64_t samples;
  std::uint64_t best;
  std::uint64_t total;
  std::uint64_t unit;
};

TEST(RunFailure, PassesTheExceptionOnAndLeavesTheReportAndRecords) {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  const std::shared_ptr<zorvik::Factory> factory =
      std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const std::string opening =
      "[==========] \n"
      "[  ZORVIK  ]\n"
      "[==========] \n"
      "[ STAGE    ] Baselining\n"
      "[==========] \n"
      "[ RUN      ] Faults.Base -- 2 samples, 1 operation per run.\n"
      "[     DONE ] Faults.Base  (0.000100 sec) [1 calls in 100 usec] [100.000000 us/call] "
      "[10000.000000 calls/sec]\n"
      "[ RUN      ] Faults.ShakyBase -- 2 samples, 1 operation per run.\n";
  const std::string upToFaulty =
      opening +
      "[     DONE ] Faults.ShakyBase  (0.000070 sec) [1 calls in 70 usec] [70.000000 us/call] "
      "[14285.714286 calls/sec]\n"
      "[==========] \n"
      "[ STAGE    ] Benchmarking\n"
      "[==========] \n"
      "[ RUN      ] Faults.Steady -- 1 run, 2 ops per run.\n"
      "[     DONE ] Faults.Steady  (0.000300 sec) [2 calls in 300 usec] [150.000000 us/call] "
      "[6666.666667 calls/sec]\n"
      "[ BASELINE ] Faults.Steady 3.000000\n";
  const Step steps[] = {
      // The second of its two samples fails; its unit is never set.
      {"a baseline's body in the baseline stage", &shaky, Hook::Body, 1, opening, &shakyHandle, 2,
       70, 70, 1},
      // Automatic: 240 and 200 microseconds, then the third sample fails and is
      // counted.
      {"a benchmark's body in the benchmark stage", &faulty, Hook::Body, 2,
       upToFaulty + "[ RUN      ] Faults.Faulty -- Auto Run, 4 ops per run.\n", &faultyHandle, 3,
       200, 440, 1},
      // Still automatic, and nothing of the run before remains: one sample of
      // 120 microseconds, then the second sample's SetUp fails.
      {"a benchmark's SetUp in the benchmark stage", &faulty, Hook::SetUp, 4,
       upToFaulty + "[ RUN      ] Faults.Faulty -- Auto Run, 4 ops per run.\n", &faultyHandle, 2,
       120, 120, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    shaky.failingFixture = kNever;
    faulty.failingFixture = kNever;
    step.script->failingStep = step.hook;
    step.script->failingFixture = step.failAt;
    std::string report;
    {
      const zorvik_test::CaptureStdout capture;
      try {
        zorvik::Run(0, nullptr);
        ADD_FAILURE() << "Run returned normally";
      } catch (const Fault& fault) {
        EXPECT_STREQ(fault.entry, step.script->entry);
        EXPECT_EQ(fault.step, step.hook);
        EXPECT_EQ(fault.fixture, step.failAt);
      }
      report = capture.text();
    }
    EXPECT_EQ(report, step.report);

    const BenchmarkInfo& record = **step.record;
    EXPECT_EQ(record.getSamples(), step.samples);
    EXPECT_EQ(record.getRunTime(), step.best);
    EXPECT_EQ(record.getTotalRunTime(), step.total);
    EXPECT_EQ(record.getBaselineUnit(), step.unit);
    EXPECT_EQ(record.getState(), zorvik::EntryState::NotRun);  // it never finished
    EXPECT_EQ(step.script->made, step.failAt + 1);             // nothing sampled after the failure
    EXPECT_EQ(step.script->alive, 0U);
    EXPECT_EQ(neverCalls, 0);

    // Both locks are free: on this same thread, taking either again would
    // deadlock and time the test out.
    const std::uint64_t tests = registry.getTestCount();
    (void)zorvik::RegisterTest("Later", "Registration", 1, 1, factory);
    EXPECT_EQ(registry.getTestCount(), tests + 1);
    EXPECT_EQ(registry.findBaseline("Faults"), ZorvikUserBaseline_Faults_Base_handle);
  }
}

}  // namespace
