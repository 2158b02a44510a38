// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "measuring/call_site.h"
#include "measuring/clock.h"
#include "measuring/timed_calls.h"
#include "platform/cpu_time.h"

namespace zorvik {

namespace detail {

// The timed loop, once per call site. A processor predicts an indirect call
// from its address and from what it called there before: on an AMD EPYC, a
// site that has called one body and then another calls the first one about
// 0.9 ns slower from then on (an empty body: 2.49 against 1.56 ns; see
// bench/README.md, table 8). With a copy per fixture class, no site calls two
// bodies, and what a body costs does not depend on what ran before it.
struct TimedLoops {
  using Loop = std::uint64_t (*)(TestFixture&, std::uint64_t);

  template <std::size_t kSite>
  static std::uint64_t Time(TestFixture& fixture, std::uint64_t calls) {
    const std::uint64_t start = NowNanoseconds();
    // Only this loop is timed: one virtual call per operation.
    for (; calls != 0; --calls) {
      fixture.UserBenchmark();
    }
    const std::uint64_t end = NowNanoseconds();
    return end - start;
  }

  // The same loop without the clock, for the threads of a threaded sample.
  template <std::size_t kSite>
  static std::uint64_t Untimed(TestFixture& fixture, std::uint64_t calls) {
    for (; calls != 0; --calls) {
      fixture.UserBenchmark();
    }
    return 0;
  }

  template <std::size_t... kSites>
  static constexpr std::array<Loop, sizeof...(kSites)> Copies(
      std::index_sequence<kSites...> /*sites*/) {
    return {{&Time<kSites>...}};
  }
  template <std::size_t... kSites>
  static constexpr std::array<Loop, sizeof...(kSites)> UntimedCopies(
      std::index_sequence<kSites...> /*sites*/) {
    return {{&Untimed<kSites>...}};
  }
};

namespace {

// The calling thread's place among a sample's threads, and what the bodies on
// this thread reported since the last TakeReportedNanoseconds: state of each
// thread, which the body reaches through TestFixture's static members.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
thread_local int threadIndex = 0;
thread_local int threadCount = 1;
thread_local double reportedNanoseconds = 0.0;
thread_local bool reported = false;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

}  // namespace detail

TestFixture::~TestFixture() = default;

void TestFixture::SetUp() {}

void TestFixture::TearDown() {}

void TestFixture::UserBenchmark() {}

int TestFixture::ThreadIndex() noexcept { return detail::threadIndex; }

int TestFixture::ThreadCount() noexcept { return detail::threadCount; }

void TestFixture::SetCallTime(double seconds) noexcept {
  detail::reportedNanoseconds += seconds * 1e9;
  detail::reported = true;
}

std::int64_t TestFixture::Run(std::uint64_t calls) {
  return static_cast<std::int64_t>(measuring::TimeCalls(*this, calls).nanoseconds / 1000U);
}

measuring::SampleTimes measuring::TimeCalls(TestFixture& fixture, std::uint64_t calls) {
  static constexpr std::array<detail::TimedLoops::Loop, runner::kCallSites> kLoops =
      detail::TimedLoops::Copies(std::make_index_sequence<runner::kCallSites>());
  const detail::TimedLoops::Loop loop = kLoops.at(runner::CallSiteOf(typeid(fixture)));
  fixture.SetUp();
  (void)TakeReportedNanoseconds();  // SetUp's reports are not the calls'
  // The CPU readings stand outside the wall clock's, which they would lengthen.
  const std::uint64_t cpuStart = platform::ProcessCpuNanoseconds();
  const std::uint64_t elapsed = loop(fixture, calls);
  const std::uint64_t cpuEnd = platform::ProcessCpuNanoseconds();
  const std::optional<double> reportedTime = TakeReportedNanoseconds();
  fixture.TearDown();
  if (reportedTime) {
    return {static_cast<std::uint64_t>(std::llround(std::max(0.0, *reportedTime))),
            cpuEnd - cpuStart, true};
  }
  return {elapsed, cpuEnd - cpuStart, false};
}

void measuring::MakeCalls(TestFixture& fixture, std::uint64_t calls) {
  static constexpr std::array<detail::TimedLoops::Loop, runner::kCallSites> kLoops =
      detail::TimedLoops::UntimedCopies(std::make_index_sequence<runner::kCallSites>());
  (void)kLoops.at(runner::CallSiteOf(typeid(fixture)))(fixture, calls);
}

void measuring::EnterThread(int index, int count) noexcept {
  detail::threadIndex = index;
  detail::threadCount = count;
}

std::optional<double> measuring::TakeReportedNanoseconds() noexcept {
  const std::optional<double> sum =
      detail::reported ? std::optional<double>(detail::reportedNanoseconds) : std::nullopt;
  detail::reportedNanoseconds = 0.0;
  detail::reported = false;
  return sum;
}

Factory::~Factory() = default;

}  // namespace zorvik
