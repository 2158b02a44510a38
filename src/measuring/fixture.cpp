// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include <typeinfo>

#include "measuring/clock.h"
#include "measuring/sample_figures.h"
#include "measuring/timed_calls.h"
#include "measuring/timed_loops.h"

namespace zorvik {

// Nanoseconds: TestFixture::Run gives the microseconds of its public promise.
std::uint64_t detail::ReadClock() { return NowNanoseconds(); }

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
  return static_cast<std::int64_t>(measuring::TimeCalls(*this, calls) / 1000U);
}

std::uint64_t measuring::TimeCalls(TestFixture& fixture, std::uint64_t calls) {
  detail::TimedLoop loop = measuring::TimedLoopFor(typeid(fixture));
  if (loop == nullptr) {
    loop = &detail::TimedLoopOf<TestFixture>::Time;
  }
  detail::SampleFiguresAccess::Of(fixture).calls = calls;
  fixture.SetUp();
  const auto elapsed = static_cast<std::uint64_t>(loop(fixture, calls));
  fixture.TearDown();
  return elapsed;
}

Factory::~Factory() = default;

}  // namespace zorvik
