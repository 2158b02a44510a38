// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include <array>
#include <typeinfo>
#include <utility>

#include "measuring/call_site.h"
#include "measuring/clock.h"

namespace zorvik {

namespace detail {

// The timed loop, once per call site. A processor predicts an indirect call
// from its address and from what it called there before: on an AMD EPYC, a
// site that has called one body and then another calls the first one about
// 0.9 ns slower from then on (an empty body: 2.49 against 1.56 ns; see
// bench/README.md, table 8). With a copy per fixture class, no site calls two
// bodies, and what a body costs does not depend on what ran before it.
struct TimedLoops {
  using Loop = std::int64_t (*)(TestFixture&, std::uint64_t);

  template <std::size_t kSite>
  static std::int64_t Time(TestFixture& fixture, std::uint64_t calls) {
    const std::uint64_t start = NowMicroseconds();
    // Only this loop is timed: one virtual call per operation.
    for (; calls != 0; --calls) {
      fixture.UserBenchmark();
    }
    const std::uint64_t end = NowMicroseconds();
    return static_cast<std::int64_t>(end - start);
  }

  template <std::size_t... kSites>
  static constexpr std::array<Loop, sizeof...(kSites)> Copies(
      std::index_sequence<kSites...> /*sites*/) {
    return {{&Time<kSites>...}};
  }
};

}  // namespace detail

TestFixture::~TestFixture() = default;

void TestFixture::SetUp() {}

void TestFixture::TearDown() {}

void TestFixture::UserBenchmark() {}

std::uint64_t TestFixture::SampleSeed() const noexcept {
  // SplitMix64's finaliser: neighbouring indexes give unrelated seeds.
  std::uint64_t z = sampleIndex + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31U);
}

std::int64_t TestFixture::Run(std::uint64_t calls) {
  static constexpr std::array<detail::TimedLoops::Loop, runner::kCallSites> kLoops =
      detail::TimedLoops::Copies(std::make_index_sequence<runner::kCallSites>());
  const detail::TimedLoops::Loop loop = kLoops.at(runner::CallSiteOf(typeid(*this)));
  figures.calls = calls;
  SetUp();
  const std::int64_t elapsed = loop(*this, calls);
  TearDown();
  return elapsed;
}

Factory::~Factory() = default;

}  // namespace zorvik
