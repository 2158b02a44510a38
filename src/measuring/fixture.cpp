// TestFixture's timed run and the out-of-line members of the fixture classes.
#include "zorvik/fixture.h"

#include "measuring/clock.h"

namespace zorvik {

TestFixture::~TestFixture() = default;

void TestFixture::SetUp() {}

void TestFixture::TearDown() {}

void TestFixture::UserBenchmark() {}

std::int64_t TestFixture::Run(std::uint64_t calls) {
  SetUp();
  const std::uint64_t start = NowMicroseconds();
  // Only this loop is timed: one virtual call per operation.
  for (; calls != 0; --calls) {
    UserBenchmark();
  }
  const std::uint64_t end = NowMicroseconds();
  TearDown();
  return static_cast<std::int64_t>(end - start);
}

Factory::~Factory() = default;

}  // namespace zorvik
