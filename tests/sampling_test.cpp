// The sampling policies, with bodies that move the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "measuring/sampling.h"
#include "model/analysis.h"
#include "model/record_access.h"
#include "reporting/json_report.h"
#include "scripted_fixture.h"

namespace {

using zorvik::BenchmarkInfo;

// The n-th fixture takes the n-th sample (from 0).
zorvik_test::Script script;
using ScriptedFixture = zorvik_test::ScriptedFixtureOf<&script>;

struct SamplingCase {
  const char* what;
  std::uint64_t samples;
  std::uint64_t ops;
  std::function<std::uint64_t(std::uint64_t)> duration;
  std::uint64_t taken;
  std::uint64_t best;
  std::uint64_t total;
  std::uint64_t setUp = 1000;
};

const SamplingCase kCases[] = {
    {"fixed 1", 1, 1, [](std::uint64_t) -> std::uint64_t { return 500; }, 1, 500, 500},
    {"fixed 60", 60, 2, [](std::uint64_t n) { return 100 - n; }, 60, 2 * 41,
     2 * (100 * 60 - 59 * 60 / 2)},
    {"minimum and sum", 3, 1,
     [](std::uint64_t n) -> std::uint64_t { return n == 0   ? 120
                                                   : n == 1 ? 100
                                                            : 110; }, 3, 100,
     330},
    {"slow body still takes 30", 0, 1, [](std::uint64_t) -> std::uint64_t { return 2000000; }, 30,
     2000000, 60000000},
    {"29 samples already over the second", 0, 1,
     [](std::uint64_t) -> std::uint64_t { return 40000; }, 30, 40000, 1200000},
    {"exactly one second ends the loop", 0, 4, [](std::uint64_t) -> std::uint64_t { return 2500; },
     100, 10000, 1000000},
    {"fast body stops after the sample that reaches the second", 0, 1,
     [](std::uint64_t) -> std::uint64_t { return 30001; }, 34, 30001, 34 * 30001},
    {"varying times keep the best", 0, 1, [](std::uint64_t n) { return 50000 + (n % 7) * 1000; },
     30, 50000, 30 * 50000 + (4 * 21 + 1) * 1000},
    // 2 ms of SetUp around 200 us of body: the time floor would need 5000
    // samples and 11 s; ten seconds of wall time end it at sample 4546.
    {"wall time bounds an expensive SetUp", 0, 1,
     [](std::uint64_t) -> std::uint64_t { return 200; }, 4546, 200, 4546 * 200, 2000},
    // Nothing ever reads more than 0 us: the loop ends at its sample cap.
    {"a clock that stands still", 0, 1, [](std::uint64_t) -> std::uint64_t { return 0; }, 1000000,
     0, 0, 0},
};

TEST(CollectSamples, FollowsTheFixedAndAutomaticPolicies) {
  for (const SamplingCase& c : kCases) {
    SCOPED_TRACE(c.what);
    script.perCall = c.duration;
    script.setUp = c.setUp;
    script.made = 0;
    script.mostAlive = 0;
    script.bodyCalls = 0;
    const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
    const auto entry = std::make_shared<BenchmarkInfo>("G", "N", c.samples, c.ops, factory);
    const zorvik_test::CaptureStdout capture;
    zorvik::measuring::CollectSamples(entry);

    EXPECT_EQ(script.made, c.taken);
    EXPECT_EQ(script.mostAlive, 1U);  // a fresh fixture per sample, released after it
    EXPECT_EQ(script.alive, 0U);
    EXPECT_EQ(script.bodyCalls, c.taken * c.ops);
    EXPECT_EQ(entry->getSamples(), c.samples == 0 ? c.taken : c.samples);
    EXPECT_EQ(entry->getRunTime(), c.best);
    EXPECT_EQ(entry->getTotalRunTime(), c.total);
    EXPECT_EQ(entry->getSampleTimes().size(), c.taken);
    EXPECT_EQ(capture.text(), "");  // the run driver prints, not the sampling
  }
}

TEST(CollectSamples, KeepsEverySampleInOrder) {
  script.perCall = [](std::uint64_t n) -> std::uint64_t { return 10 + (n * 7) % 5; };
  script.setUp = 0;
  script.made = 0;
  const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
  const auto entry = std::make_shared<BenchmarkInfo>("G", "N", 5, 2, factory);
  zorvik::measuring::CollectSamples(entry);
  EXPECT_EQ(entry->getSampleTimes(), (std::vector<std::uint64_t>{20, 24, 28, 22, 26}));
}

// The policy's count replaces automatic sampling only: a body so slow that
// one sample meets the time floor still takes the count, a fast one stops at
// it, and a declared count is kept.
TEST(CollectSamples, ThePolicysCountStandsInForAutomaticSampling) {
  struct Case {
    std::uint64_t declared;
    std::uint64_t perCall;
    std::uint64_t taken;
  };
  const Case cases[] = {{0, 2000000, 3}, {0, 10, 3}, {5, 10, 5}, {1, 2000000, 1}};
  zorvik::measuring::SamplingPolicy policy;
  policy.samples = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.declared) + " declared, " + std::to_string(c.perCall) + " us");
    script.perCall = [&c](std::uint64_t) { return c.perCall; };
    script.setUp = 0;
    script.made = 0;
    const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
    const auto entry = std::make_shared<BenchmarkInfo>("G", "N", c.declared, 1, factory);
    EXPECT_EQ(zorvik::measuring::FixedSamples(*entry, policy), c.taken);
    zorvik::measuring::CollectSamples(entry, policy);
    EXPECT_EQ(script.made, c.taken);
    EXPECT_EQ(entry->getSampleTimes().size(), c.taken);
    EXPECT_EQ(entry->getSamples(), c.taken);
  }
}

// An entry measured again after a reset samples by its plan: an automatic
// entry stays automatic, and nothing of the first collection remains.
TEST(CollectSamples, AfterAResetTheAutomaticPlanHolds) {
  script.perCall = [](std::uint64_t n) -> std::uint64_t { return n < 30 ? 50000 : 10; };
  script.setUp = 0;
  script.made = 0;
  const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
  const auto entry = std::make_shared<BenchmarkInfo>("G", "N", 0, 1, factory);
  zorvik::measuring::CollectSamples(entry);
  zorvik::model::ResetResults(*entry);
  EXPECT_EQ(entry->getSamples(), 0U);
  EXPECT_EQ(entry->get(), "G.N -- Auto Run, 1 operation per run.");
  zorvik::measuring::CollectSamples(entry);
  // 30 samples of 10 us do not make a second: automatic sampling goes on.
  EXPECT_EQ(entry->getSamples(), script.made - 30);
  EXPECT_GT(entry->getSamples(), 30U);
  EXPECT_EQ(entry->getRunTime(), 10U);
  EXPECT_EQ(entry->getTotalRunTime(), entry->getSamples() * 10);
}

// After each sample the collection tells the samples taken and the wall time
// spent, SetUp included, which a run's progress line shows; the plan decides
// when it is done.
TEST(Collection, CountsItsSamplesAndTheirWallTime) {
  script.perCall = [](std::uint64_t) -> std::uint64_t { return 100; };
  script.setUp = 20;
  const auto factory = std::make_shared<zorvik::GenericFactory<ScriptedFixture>>();
  for (const std::uint64_t samples : {std::uint64_t{3}, std::uint64_t{0}}) {
    SCOPED_TRACE(samples);
    const auto entry = std::make_shared<BenchmarkInfo>("G", "N", samples, 2, factory);
    zorvik::model::EntryResult result = zorvik::model::FreshResult(*entry);
    zorvik::measuring::Collection collection(*entry, result, {});
    for (std::uint64_t taken = 1; taken <= 3; ++taken) {
      ASSERT_FALSE(collection.Done());
      collection.Next();
      EXPECT_EQ(collection.samplesTaken(), taken);
      EXPECT_EQ(collection.wallNanoseconds(), 220000 * taken);
      EXPECT_EQ(result.wallNanoseconds, 220000 * taken);
      EXPECT_EQ(result.samples, samples == 0 ? taken : samples);
    }
    EXPECT_EQ(collection.Done(), samples != 0);
    collection.Finish();
    EXPECT_EQ(result.sampleNanoseconds, (std::vector<std::uint64_t>{200000, 200000, 200000}));
  }
}

// The clock's nanoseconds reach the samples and the JSON's per-sample times
// unrounded, while the getters show the microseconds they hold.
TEST(CollectSamples, KeepsTheClocksNanoseconds) {
  class Fine : public zorvik::TestFixture {
   protected:
    void UserBenchmark() override { zorvik_test::AdvanceClockNanoseconds(1234); }
  };
  const auto entry = std::make_shared<BenchmarkInfo>(
      "G", "Fine", 2, 3, std::make_shared<zorvik::GenericFactory<Fine>>());
  zorvik::measuring::CollectSamples(entry);
  EXPECT_EQ(zorvik::model::ResultOf(*entry)->sampleNanoseconds,
            (std::vector<std::uint64_t>{3702, 3702}));
  EXPECT_EQ(entry->getSampleTimes(), (std::vector<std::uint64_t>{3, 3}));
  EXPECT_EQ(entry->getRunTime(), 3U);
  EXPECT_EQ(entry->getTotalRunTime(), 6U);

  zorvik::model::RunResults results;
  zorvik::model::EntryResult ran = *zorvik::model::ResultOf(*entry);
  ran.state = zorvik::EntryState::Ran;
  results.entries.push_back({entry, zorvik::model::EntryKind::Benchmark,
                             std::make_shared<const zorvik::model::EntryResult>(ran)});
  std::ostringstream json;
  zorvik::report::WriteJson(json, results, zorvik::model::Analyze(results));
  EXPECT_NE(json.str().find("\"real_time\": 1234,"), std::string::npos) << json.str();
}

// Each sample's fixture knows in SetUp which sample it is made for, with a
// seed of its own that the next run gives that sample again, and a reset
// numbers from 0 again.
std::vector<std::uint64_t> indexes;
std::vector<std::uint64_t> seeds;

class NumberedFixture : public zorvik::TestFixture {
 public:
  void SetUp() override {
    indexes.push_back(SampleIndex());
    seeds.push_back(SampleSeed());
  }
};

TEST(CollectSamples, TellsEachFixtureItsSample) {
  const auto factory = std::make_shared<zorvik::GenericFactory<NumberedFixture>>();
  const auto entry = std::make_shared<BenchmarkInfo>("G", "N", 4, 1, factory);
  zorvik::measuring::CollectSamples(entry);
  EXPECT_EQ(indexes, (std::vector<std::uint64_t>{0, 1, 2, 3}));
  std::vector<std::uint64_t> distinct = seeds;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const std::vector<std::uint64_t> firstSeeds = seeds;
  zorvik::model::ResetResults(*entry);
  indexes.clear();
  seeds.clear();
  zorvik::measuring::CollectSamples(entry);
  EXPECT_EQ(indexes, (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_EQ(seeds, firstSeeds);
}

// A factory that makes no fixture fails the sample with a message naming the
// entry, instead of a crash.
TEST(Sampler, RefusesANullFixture) {
  struct NullFactory : zorvik::Factory {
    std::shared_ptr<zorvik::TestFixture> MakeFixture() override { return nullptr; }
  };
  const auto entry =
      std::make_shared<BenchmarkInfo>("G", "Null", 1, 1, std::make_shared<NullFactory>());
  try {
    (void)zorvik::measuring::Sampler(*entry).TakeSample(1);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the factory of G.Null made no fixture");
  }
}

}  // namespace
