// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include <typeinfo>

#include "measuring/clock.h"
#include "measuring/timed_loops.h"

namespace zorvik {

std::uint64_t detail::ReadClock() { return NowMicroseconds(); }

TestFixture::~TestFixture() = default;

void TestFixture::SetUp() {}

void TestFixture::TearDown() {}

void TestFixture::UserBenchmark() {}

std::int64_t TestFixture::Run(std::uint64_t calls) {
  detail::TimedLoop loop = runner::TimedLoopFor(typeid(*this));
  if (loop == nullptr) {
    loop = &detail::TimedLoopOf<TestFixture>::Time;
  }
  SetUp();
  const std::int64_t elapsed = loop(*this, calls);
  TearDown();
  return elapsed;
}

Factory::~Factory() = default;

}  // namespace zorvik
