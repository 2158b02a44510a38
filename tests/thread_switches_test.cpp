// The measuring thread's switch counts: what the system's readings show
// around a sleep and a move to another CPU, and a sample's counts of its
// timed calls on one thread and on a team's thread 0.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "measuring/sampling.h"
#include "model/record_access.h"
#include "model/selection.h"
#include "platform/host_state.h"
#include "platform/thread_switches.h"
#include "zorvik/registration.h"
#include "zorvik/threads.h"

namespace {

using zorvik::platform::ReadThreadSwitches;
using zorvik::platform::SwitchesBetween;
using zorvik::platform::ThreadSwitches;

// Each call sleeps, which gives the CPU up: a voluntary switch a call.
DECLARE_BENCHMARK(Switches, Sleeps, 3, 2) {
  std::this_thread::sleep_for(std::chrono::microseconds(200));
}

DECLARE_BENCHMARK_MT(Switches, SleepsOnThreads, 3, 2, zorvik::Threads(2)) {
  std::this_thread::sleep_for(std::chrono::microseconds(200));
}

bool Counted() { return ReadThreadSwitches().has_value(); }

TEST(ThreadSwitches, ASleepIsAVoluntarySwitch) {
  if (!Counted()) {
    GTEST_SKIP() << "this system counts no switches";
  }
  const std::optional<ThreadSwitches> before = ReadThreadSwitches();
  for (int sleep = 0; sleep < 3; ++sleep) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const std::optional<ThreadSwitches> between = SwitchesBetween(before, ReadThreadSwitches());
  ASSERT_TRUE(between.has_value());
  EXPECT_GE(between->voluntary, 3U);
  EXPECT_FALSE(SwitchesBetween(std::nullopt, before).has_value());
}

TEST(ThreadSwitches, AMoveToAnotherCpuIsAMigration) {
  if (!Counted() || zorvik::platform::ThreadSwitchesSource() == std::string("getrusage")) {
    GTEST_SKIP() << "this system counts no migrations";
  }
  // On a thread of its own, so that the test's thread keeps its CPUs.
  std::optional<ThreadSwitches> between;
  bool moved = false;
  std::thread([&] {
    std::vector<unsigned> cpus;
    for (unsigned cpu = 0; cpu < 1024 && cpus.size() < 2; ++cpu) {
      if (zorvik::platform::StartedWithCpu(cpu) && zorvik::platform::PinThreadToCpu(cpu)) {
        cpus.push_back(cpu);
      }
    }
    if (cpus.size() < 2 || !zorvik::platform::PinThreadToCpu(cpus[0])) {
      return;
    }
    const std::optional<ThreadSwitches> before = ReadThreadSwitches();
    moved = zorvik::platform::PinThreadToCpu(cpus[1]);
    between = SwitchesBetween(before, ReadThreadSwitches());
  }).join();
  if (!moved) {
    GTEST_SKIP() << "the thread cannot be moved between two CPUs here";
  }
  ASSERT_TRUE(between.has_value());
  EXPECT_GE(between->migrations, 1U);
}

TEST(ThreadSwitches, EachSampleCountsItsTimedCalls) {
  if (!Counted()) {
    GTEST_SKIP() << "this system counts no switches";
  }
  const zorvik::model::Selection selection = zorvik::model::Select("Switches\\.");
  ASSERT_EQ(selection.benchmarks.size(), 2U);
  for (const std::shared_ptr<zorvik::BenchmarkInfo>& entry : selection.benchmarks) {
    SCOPED_TRACE(entry->getShort());
    zorvik::measuring::CollectSamples(entry);
    const auto result = zorvik::model::ResultOf(*entry);
    ASSERT_EQ(result->sampleNanoseconds.size(), 3U);
    ASSERT_EQ(result->sampleInvoluntarySwitches.size(), 3U);
    ASSERT_EQ(result->sampleMigrations.size(), 3U);
    ASSERT_EQ(result->sampleVoluntarySwitches.size(), 3U);
    // Thread 0's two sleeping calls, at least, in every sample.
    for (const std::uint64_t voluntary : result->sampleVoluntarySwitches) {
      EXPECT_GE(voluntary, 2U);
    }
  }
}

}  // namespace
