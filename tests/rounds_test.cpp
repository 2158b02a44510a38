// Groups sampled in rounds (zorvik::Main's --interleave), with the manual
// clock: every plan met exactly, rounds that hold each active entry once, an
// order reproducible from its seed, and entries outside the rounds untouched.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

// One name per sample, in the order the samples were taken.
std::vector<std::string> taken;
bool failSecondSample = false;

void Sample(const char* name, std::uint64_t microseconds) {
  taken.emplace_back(name);
  zorvik_test::AdvanceClock(microseconds);
}

int failCalls = 0;
int slowBaseCalls = 0;

}  // namespace

DECLARE_BASELINE(R, Base, 3, 1) { Sample("R.Base", 100); }
DECLARE_BASELINE(R, Second, 1, 1) { Sample("R.Second", 100); }
DECLARE_BASELINE(B, Only, 2, 1) { Sample("B.Only", 100); }
DECLARE_BENCHMARK(R, Fixed, 5, 1) { Sample("R.Fixed", 200); }
DECLARE_BENCHMARK(N, One, 3, 1) { Sample("N.One", 10); }
DECLARE_BENCHMARK(R, Auto, 0, 1) { Sample("R.Auto", 40000); }
DECLARE_BENCHMARK(R, Fail, 4, 1) {
  if (failSecondSample && ++failCalls == 2) {
    throw std::runtime_error("the second sample failed");
  }
  Sample("R.Fail", 300);
}
DECLARE_BENCHMARK(N, Two, 3, 1) { Sample("N.Two", 20); }
// A host slow for the three rounds that S.Short takes part in, as S.Base, which
// stays on for three more, shows.
DECLARE_BASELINE(S, Base, 6, 1) { Sample("S.Base", ++slowBaseCalls <= 3 ? 130 : 100); }
DECLARE_BENCHMARK(S, Short, 3, 1) { Sample("S.Short", 50); }

namespace {

struct Outcome {
  std::vector<std::string> taken;
  std::string report;
  int status;
};

Outcome RunInRounds(std::uint64_t seed, bool fail) {
  taken.clear();
  failSecondSample = fail;
  failCalls = 0;
  slowBaseCalls = 0;
  zorvik::Options options;
  options.interleave = true;
  options.seed = seed;
  options.color = zorvik::ColorMode::Never;
  const zorvik_test::CaptureStdout capture;
  const int status = zorvik::Main(options);
  return {taken, capture.text(), status};
}

std::map<std::string, std::size_t> Counts(const std::vector<std::string>& names) {
  std::map<std::string, std::size_t> counts;
  for (const std::string& name : names) {
    ++counts[name];
  }
  return counts;
}

// In rounds, every entry's k-th sample comes before any entry's (k+1)-th.
void ExpectRounds(const std::vector<std::string>& names, const std::vector<std::string>& group) {
  std::map<std::string, std::vector<std::size_t>> places;
  for (std::size_t at = 0; at < names.size(); ++at) {
    places[names[at]].push_back(at);
  }
  for (const std::string& a : group) {
    for (const std::string& b : group) {
      for (std::size_t k = 0; k + 1 < places[b].size() && k < places[a].size(); ++k) {
        EXPECT_LT(places[a][k], places[b][k + 1]) << a << " sample " << k << ", " << b;
      }
    }
  }
}

TEST(Rounds, MeetEveryPlanExactlyAndTakeTurns) {
  const Outcome outcome = RunInRounds(7, false);
  EXPECT_EQ(outcome.status, 0) << outcome.report;
  const std::map<std::string, std::size_t> expected = {
      {"R.Base", 3}, {"R.Second", 1}, {"B.Only", 2}, {"R.Fixed", 5}, {"N.One", 3},
      {"N.Two", 3},  {"R.Auto", 30},  {"R.Fail", 4}, {"S.Base", 6},  {"S.Short", 3}};
  EXPECT_EQ(Counts(outcome.taken), expected);
  ExpectRounds(outcome.taken, {"R.Base", "R.Fixed", "R.Auto", "R.Fail"});
  ExpectRounds(outcome.taken, {"N.One", "N.Two"});
  ExpectRounds(outcome.taken, {"S.Base", "S.Short"});
  // Outside the rounds, as without them: the group's second baseline and a
  // baseline-only group run first, in the baseline stage, one after another.
  const std::vector<std::string> first(outcome.taken.begin(), outcome.taken.begin() + 3);
  EXPECT_EQ(first, (std::vector<std::string>{"R.Second", "B.Only", "B.Only"}));
  // Every RUN line of the group comes before its samples; the ratios are per
  // call, from the same rounds, inside their intervals.
  const std::string& report = outcome.report;
  EXPECT_NE(report.find("[ RUN      ] R.Base -- 3 samples, 1 operation per run.\n"
                        "[ RUN      ] R.Fixed -- 5 samples, 1 operation per run.\n"
                        "[ RUN      ] R.Auto -- Auto Run, 1 operation per run.\n"
                        "[ RUN      ] R.Fail -- 4 samples, 1 operation per run.\n"
                        "[     DONE ] R.Base "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("[ BASELINE ] R.Fixed 2.000000\n"), std::string::npos) << report;
  EXPECT_NE(report.find("[ BASELINE ] R.Auto 400.000000\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("[ BASELINE ] N."), std::string::npos) << report;
  EXPECT_NE(report.find("groups sampled in rounds (seed 7)"), std::string::npos) << report;
  const auto interval = ZorvikUserBenchmark_R_Fixed_handle->getPerCallRatioInterval();
  ASSERT_TRUE(interval.has_value());
  EXPECT_LE(interval->first, 2.0);
  EXPECT_GE(interval->second, 2.0);
  // Every round's ratio is 2, so the median and both ends of its interval are.
  const zorvik::BenchmarkInfo& fixed = *ZorvikUserBenchmark_R_Fixed_handle;
  EXPECT_EQ(fixed.getMedianRatio(), 2.0);
  EXPECT_EQ(fixed.getMedianRatioInterval(), std::make_pair(2.0, 2.0));
  // Three shared rounds leave min to max, which covers the median 75 % of the time.
  EXPECT_EQ(fixed.getMedianRatioConfidence(), 0.75);
}

// An entry that leaves the rounds early is compared over its own rounds, and
// is flagged when the entry it was compared with ran slower in them than at
// its best: the host was slow throughout its samples. Those that stayed on,
// and entries whose partners ran as fast as ever, are not.
TEST(Rounds, AnEntryWhoseRoundsWereAllSlowIsFlagged) {
  const Outcome outcome = RunInRounds(5, false);
  const std::string& report = outcome.report;
  EXPECT_NE(report.find("[ BASELINE ] S.Short 0.384615\n"), std::string::npos) << report;
  EXPECT_NE(report.find("  ! S.Short: the entry it was compared with ran 30 % slower in its "
                        "rounds than at its best"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("  ! S.Base: the entry it was compared with"), std::string::npos);
  EXPECT_EQ(report.find("  ! R.Base: the entry it was compared with"), std::string::npos);
}

TEST(Rounds, TheOrderFollowsTheSeed) {
  const std::vector<std::string> first = RunInRounds(1, false).taken;
  EXPECT_EQ(RunInRounds(1, false).taken, first);
  EXPECT_NE(RunInRounds(2, false).taken, first);
}

TEST(Rounds, AFailingEntryLeavesTheRoundsAndTheOthersGoOn) {
  const Outcome outcome = RunInRounds(3, true);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.report.find("[  FAILED  ] R.Fail: the second sample failed\n"),
            std::string::npos)
      << outcome.report;
  const std::map<std::string, std::size_t> counts = Counts(outcome.taken);
  EXPECT_EQ(counts.at("R.Fail"), 1U);
  EXPECT_EQ(counts.at("R.Fixed"), 5U);
  EXPECT_EQ(counts.at("R.Auto"), 30U);
  EXPECT_EQ(ZorvikUserBenchmark_R_Fail_handle->getState(), zorvik::EntryState::Failed);
  EXPECT_EQ(ZorvikUserBenchmark_R_Fixed_handle->getState(), zorvik::EntryState::Ran);
}

}  // namespace
