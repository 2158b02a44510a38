// Lone calls on a scrubbed branch predictor: when they are taken, what they
// give, and the warning a run draws from them, with bodies that move the
// manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/lone_calls.h"
#include "model/record_access.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik::measuring::TimeLoneCalls;

// Trials that give these lengths in turn and note what they were asked for.
struct ScriptedTrials {
  std::vector<std::uint64_t> lengths;
  std::vector<std::uint64_t> calls{};
  std::vector<std::uint64_t> indices{};

  zorvik::measuring::Trial trial() {
    return [this](std::uint64_t asked, std::uint64_t index) {
      calls.push_back(asked);
      indices.push_back(index);
      return lengths[(indices.size() - 1) % lengths.size()];
    };
  }
};

// Five trials of one call each, numbered 0 to 4 as the first samples are,
// whose median stands; one slow outlier does not move it.
TEST(TimeLoneCalls, TakesTheMedianOfFiveSingleCalls) {
  ScriptedTrials trials{{30000, 31000, 900000, 29000, 30500}};
  const std::optional<double> lone = TimeLoneCalls(trials.trial(), 1000, 1e7);
  ASSERT_TRUE(lone);
  EXPECT_EQ(*lone, 30500.0);
  EXPECT_EQ(trials.calls, (std::vector<std::uint64_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(trials.indices, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
}

// Where a call is estimated under 500 ns (the target over the calls), or the
// sample holds fewer calls than the trials would make, none is taken.
TEST(TimeLoneCalls, TakesNoneWhereTheyCannotJudgeOrWouldCostMoreThanASample) {
  struct Case {
    const char* what;
    std::uint64_t calls;
    double targetNs;
    bool taken;
  };
  const Case cases[] = {
      {"10 us a call", 1000, 1e7, true},
      {"500 ns a call", 20000, 1e7, true},
      {"just under 500 ns a call", 20001, 1e7, false},
      {"5 ns a call", 2000000, 1e7, false},
      {"five calls a sample", 5, 1e7, true},
      {"four calls a sample", 4, 1e7, false},
      {"one call a sample", 1, 1e9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedTrials trials{{7000}};
    EXPECT_EQ(TimeLoneCalls(trials.trial(), c.calls, c.targetNs).has_value(), c.taken);
    EXPECT_EQ(trials.calls.size(), c.taken ? 5U : 0U);
  }
}

TEST(TimeLoneCalls, StartsNoTrialAfterASignal) {
  const std::atomic<int> stop{2};
  ScriptedTrials trials{{7000}};
  EXPECT_FALSE(TimeLoneCalls(trials.trial(), 1000, 1e7, &stop));
  EXPECT_TRUE(trials.calls.empty());
}

// The first call of each fixture costs kFresh ns and every later one
// kRepeated ns: a body that learns its one input within a sample.
template <std::uint64_t kFresh, std::uint64_t kRepeated>
class Learns : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override {
    zorvik_test::AdvanceClockNanoseconds(calls++ == 0 ? kFresh : kRepeated);
  }

 private:
  std::uint64_t calls = 0;
};

using SortsOneInput = Learns<100000, 10000>;
using SameEveryCall = Learns<100000, 100000>;
// Fast: 1 us alone against 0.1 us on repeats, each call estimated under
// 500 ns, so no lone call is taken.
using LearnsTooFast = Learns<1000, 100>;

}  // namespace

DECLARE_BASELINE_F(Repeat, Learns, SortsOneInput, 5, zorvik::kAutoOps) {
  SortsOneInput::UserBenchmark();
}
DECLARE_BASELINE_F(Steady, Same, SameEveryCall, 5, zorvik::kAutoOps) {
  SameEveryCall::UserBenchmark();
}
DECLARE_BASELINE_F(Fast, Learns, LearnsTooFast, 5, zorvik::kAutoOps) {
  LearnsTooFast::UserBenchmark();
}
DECLARE_BASELINE_F(Fixed, Learns, SortsOneInput, 5, 50) { SortsOneInput::UserBenchmark(); }

namespace {

// Through a whole run: the learning body is timed alone at 100 us against
// about 10 us a call in its samples and draws the warning with its remedy;
// the body that costs the same every call is timed alone too and draws none;
// the fast one and the one whose calls are fixed are not timed alone. The
// manual clock counts as whole microseconds, a step of 1 us that the warning
// takes off.
TEST(LoneCallRun, WarnsOfTheBodyThatLearnsWithinASampleAndOnlyOfIt) {
  zorvik::Options options;
  options.color = zorvik::ColorMode::Never;
  const zorvik_test::CaptureStdout capture;
  EXPECT_EQ(zorvik::Main(options), 0);
  const std::string report = capture.text();
  const auto lone = [](const zorvik::BenchmarkInfo& record) {
    return zorvik::model::ResultOf(record)->loneCallNanoseconds;
  };
  EXPECT_EQ(lone(*ZorvikUserBaseline_Repeat_Learns_handle), 100000.0);
  EXPECT_EQ(lone(*ZorvikUserBaseline_Steady_Same_handle), 100000.0);
  EXPECT_FALSE(lone(*ZorvikUserBaseline_Fast_Learns_handle));
  EXPECT_FALSE(lone(*ZorvikUserBaseline_Fixed_Learns_handle));
  const std::string warning =
      "! Repeat.Learns: one call on its own, after the branch predictor was scrubbed, took 99.0 "
      "us, 9.80 times its best per call (10.1 us): it repeats one input call after call and "
      "the processor learnt it, so its figure is that of work seen before; give each call an "
      "input of its own, prepared in SetUp for CallsPerSample() calls";
  EXPECT_NE(report.find(warning), std::string::npos) << report;
  EXPECT_EQ(report.find("branch predictor was scrubbed"),
            report.rfind("branch predictor was scrubbed"))
      << report;
}

}  // namespace
