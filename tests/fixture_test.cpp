// TestFixture::Run and the factories, timed by the manual clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "manual_clock.h"
#include "measuring/timed_loops.h"
#include "zorvik/fixture.h"

namespace {

using zorvik_test::AdvanceClock;

// Records the order of its hooks; each body call takes 7 microseconds and
// SetUp and TearDown 10 milliseconds each, which the result must leave out.
class TracingFixture : public zorvik::TestFixture {
 public:
  std::string trace;
  bool throwInBody = false;

  void SetUp() override {
    trace += "S";
    AdvanceClock(10000);
  }
  void TearDown() override {
    trace += "T";
    AdvanceClock(10000);
  }

 protected:
  void UserBenchmark() override {
    trace += "b";
    AdvanceClock(7);
    if (throwInBody) {
      throw std::runtime_error("body failed");
    }
  }
};

TEST(TestFixture, RunCallsTheBodyBetweenSetUpAndTearDown) {
  struct Case {
    std::uint64_t calls;
    const char* trace;
    std::int64_t elapsed;
  };
  const Case cases[] = {{0, "ST", 0}, {1, "SbT", 7}, {4, "SbbbbT", 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    TracingFixture fixture;
    EXPECT_EQ(fixture.Run(c.calls), c.elapsed);
    EXPECT_EQ(fixture.trace, c.trace);
  }
}

TEST(TestFixture, RunReadsTheClockTwice) {
  TracingFixture fixture;
  const std::uint64_t before = zorvik_test::ClockReadings();
  (void)fixture.Run(3);
  EXPECT_EQ(zorvik_test::ClockReadings() - before, 2U);
}

TEST(TestFixture, ThrowingBodySkipsTearDown) {
  TracingFixture fixture;
  fixture.throwInBody = true;
  EXPECT_THROW((void)fixture.Run(5), std::runtime_error);
  EXPECT_EQ(fixture.trace, "Sb");
}

TEST(TestFixture, PlainFixtureRunsWithoutOverrides) {
  zorvik::TestFixture fixture;
  EXPECT_EQ(fixture.Run(1000), 0);
  zorvik::TestFixture copy(fixture);
  copy = fixture;
  EXPECT_EQ(copy.Run(1), 0);
}

// A class made by its factory is timed by a loop of its own, so that no call
// site of UserBenchmark has called another body before; a fixture that no
// factory made runs the library's loop. Both time the same way.
TEST(TestFixture, EachFactoryClassHasALoopOfItsOwn) {
  using zorvik::measuring::TimedLoopFor;
  class Other : public TracingFixture {};
  EXPECT_EQ(TimedLoopFor(typeid(TracingFixture)), nullptr);
  TracingFixture unmade;
  EXPECT_EQ(unmade.Run(2), 14);

  zorvik::GenericFactory<TracingFixture> tracing;
  zorvik::GenericFactory<Other> other;
  const auto made = tracing.MakeFixture();
  (void)other.MakeFixture();
  const zorvik::detail::TimedLoop own = TimedLoopFor(typeid(TracingFixture));
  EXPECT_EQ(own, &zorvik::detail::TimedLoopOf<TracingFixture>::Time);
  EXPECT_NE(TimedLoopFor(typeid(Other)), own);
  EXPECT_NE(TimedLoopFor(typeid(Other)), nullptr);

  EXPECT_EQ(made->Run(3), 21);
  EXPECT_EQ(static_cast<TracingFixture&>(*made).trace, "SbbbT");
}

int destroyed = 0;

class CountedFixture : public zorvik::TestFixture {
 public:
  ~CountedFixture() override { ++destroyed; }
};

TEST(GenericFactory, MakesDistinctFixturesDestroyedAsTheirOwnClass) {
  zorvik::GenericFactory<CountedFixture> factory;
  zorvik::Factory& base = factory;
  destroyed = 0;
  {
    const auto first = base.MakeFixture();
    const auto second = base.MakeFixture();
    EXPECT_NE(first, second);
    EXPECT_NE(dynamic_cast<CountedFixture*>(first.get()), nullptr);
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
