// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "measuring/instruction_counts.h"
#include "measuring/sample_figures.h"
#include "measuring/timed_calls.h"
#include "measuring/timed_loops.h"
#include "platform/clock.h"
#include "platform/cpu_time.h"
#include "platform/thread_switches.h"

namespace zorvik {

// Nanoseconds: TestFixture::Run gives the microseconds of its public promise.
std::uint64_t detail::ReadClock() { return NowNanoseconds(); }

std::uint64_t detail::ReadCpuTime() { return platform::ProcessCpuNanoseconds(); }

namespace detail {
namespace {

// The calling thread's place among a sample's threads, and what the bodies on
// this thread reported since the last TakeReportedNanoseconds: state of each
// thread, which the body reaches through TestFixture's static members.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
thread_local int threadIndex = 0;
thread_local int threadCount = 1;
thread_local double reportedNanoseconds = 0.0;
thread_local bool reported = false;
// The first value SetCallTime refused on this thread since the last
// TakeReportedNanoseconds.
thread_local std::optional<double> refusedCallTime;
// What the loop on this thread reported of its CPU time since the last
// TakeLoopCpuTime.
thread_local std::optional<measuring::LoopCpuTime> loopCpuTime;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// The loop of the fixture's class, or the library's for a class that added
// none.
TimedLoop LoopOf(const TestFixture& fixture) {
  const TimedLoop loop = measuring::TimedLoopFor(typeid(fixture));
  return loop != nullptr ? loop : &TimedLoopOf<TestFixture>::Time;
}

// The longest time a call, or the calls of one sample together, may report:
// past it a sample's nanoseconds would lose their meaning long before they
// overflow.
constexpr double kMostReportedSeconds = 1e6;

std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// Throws for a value SetCallTime refused, or for reported times that add up
// past the bound, once the calls of a sample on this thread are made.
void CheckReportedTimes() {
  if (refusedCallTime) {
    const double value = *refusedCallTime;
    (void)measuring::TakeReportedNanoseconds();
    throw std::invalid_argument(
        "SetCallTime(" + SecondsText(value) + "): " +
        (value > kMostReportedSeconds
             ? "more than " + SecondsText(kMostReportedSeconds) + " s, no time a call takes"
             : std::string("a call's time is a finite number of seconds, 0 or more")));
  }
  if (reported && reportedNanoseconds > kMostReportedSeconds * 1e9) {
    const double seconds = reportedNanoseconds / 1e9;
    (void)measuring::TakeReportedNanoseconds();
    throw std::invalid_argument("the times SetCallTime reported in one sample add up to " +
                                SecondsText(seconds) + " s, more than " +
                                SecondsText(kMostReportedSeconds) + " s");
  }
}

}  // namespace
}  // namespace detail

TestFixture::~TestFixture() = default;

void TestFixture::SetUp() {}

void TestFixture::TearDown() {}

void TestFixture::UserBenchmark() {}

int TestFixture::ThreadIndex() noexcept { return detail::threadIndex; }

int TestFixture::ThreadCount() noexcept { return detail::threadCount; }

void TestFixture::SetCallTime(double seconds) noexcept {
  // Not finite, negative, or past the bound: kept, and the sample fails once
  // its calls are made, as the body cannot be stopped from here.
  if (!(seconds >= 0.0 && seconds <= detail::kMostReportedSeconds)) {
    if (!detail::refusedCallTime) {
      detail::refusedCallTime = seconds;
    }
    return;
  }
  detail::reportedNanoseconds += seconds * 1e9;
  detail::reported = true;
}

void detail::ReportLoopCpuTime(std::uint64_t nanoseconds, bool paused) noexcept {
  loopCpuTime = measuring::LoopCpuTime{nanoseconds, paused};
}

std::uint64_t TestFixture::SampleSeed() const noexcept {
  // SplitMix64's finaliser: neighbouring indexes give unrelated seeds.
  std::uint64_t z = sampleIndex + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31U);
}

std::int64_t TestFixture::Run(std::uint64_t calls) {
  return static_cast<std::int64_t>(measuring::TimeCalls(*this, calls).nanoseconds / 1000U);
}

measuring::SampleTimes measuring::TimeCalls(TestFixture& fixture, std::uint64_t calls,
                                            bool counted) {
  const detail::TimedLoop loop = detail::LoopOf(fixture);
  detail::SampleFiguresAccess::Of(fixture).calls = calls;
  fixture.SetUp();
  (void)TakeReportedNanoseconds();  // SetUp's reports are not the calls'
  (void)TakeLoopCpuTime();
  // The CPU and switch readings stand outside the wall clock's, which they
  // would lengthen. The switches are read inside the CPU time's: reading the
  // CPU time lets the system see that the thread's time slice is over, and it
  // switches as that call returns, which the sample's span does not see.
  const std::uint64_t cpuStart = platform::ProcessCpuNanoseconds();
  const std::optional<platform::ThreadSwitches> switchesBefore = platform::ReadThreadSwitches();
  if (counted) {
    StartCountedCalls();
  }
  const auto elapsed = static_cast<std::uint64_t>(loop(fixture, calls));
  const CountedEvents events = counted ? FinishCountedCalls() : CountedEvents();
  const std::optional<platform::ThreadSwitches> switches =
      platform::SwitchesBetween(switchesBefore, platform::ReadThreadSwitches());
  const std::uint64_t cpuEnd = platform::ProcessCpuNanoseconds();
  detail::CheckReportedTimes();
  const std::optional<double> reportedTime = TakeReportedNanoseconds();
  // A loop that times part of the call reads the CPU time over that part, so
  // that the work outside it stays out of the CPU time as of the wall time.
  const std::optional<LoopCpuTime> loopCpu = TakeLoopCpuTime();
  fixture.TearDown();
  SampleTimes times;
  times.nanoseconds = elapsed;
  times.cpuNanoseconds = cpuEnd - cpuStart;
  times.instructions = events.instructions;
  times.cache = events.cache;
  times.switches = switches;
  if (reportedTime) {
    times.nanoseconds = static_cast<std::uint64_t>(std::llround(std::max(0.0, *reportedTime)));
    times.reported = true;
  }
  if (loopCpu) {
    times.cpuNanoseconds = loopCpu->nanoseconds;
    times.cpuHoldsPauses = loopCpu->paused;
  }
  return times;
}

void measuring::MakeCalls(TestFixture& fixture, std::uint64_t calls) {
  // The class's own loop, its reading unused: a thread calls the body from
  // the same site as a sample on one thread does.
  (void)detail::LoopOf(fixture)(fixture, calls);
  // A threaded sample's CPU time is the process's over the team's span: one
  // thread's reading would hold the others' work over a different span.
  (void)TakeLoopCpuTime();
  detail::CheckReportedTimes();
}

void measuring::EnterThread(int index, int count) noexcept {
  detail::threadIndex = index;
  detail::threadCount = count;
}

std::optional<measuring::LoopCpuTime> measuring::TakeLoopCpuTime() noexcept {
  const std::optional<LoopCpuTime> taken = detail::loopCpuTime;
  detail::loopCpuTime.reset();
  return taken;
}

std::optional<double> measuring::TakeReportedNanoseconds() noexcept {
  const std::optional<double> sum =
      detail::reported ? std::optional<double>(detail::reportedNanoseconds) : std::nullopt;
  detail::reportedNanoseconds = 0.0;
  detail::reported = false;
  detail::refusedCallTime.reset();
  return sum;
}

Factory::~Factory() = default;

}  // namespace zorvik
