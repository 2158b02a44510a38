// DECLARE_BASELINE_F and DECLARE_BENCHMARK_F over a fixture with hooks and
// protected state, run through zorvik::Run on the manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

// What the hooks saw, per generated class.
struct Tally {
  int setUps = 0;
  int tearDowns = 0;
  std::vector<std::uint64_t> callsSeenByTearDown;
};

std::map<std::type_index, Tally>& Tallies() {
  static std::map<std::type_index, Tally> tallies;
  return tallies;
}

}  // namespace

// SetUp and TearDown each take 1000 microseconds on the manual clock, which
// the measured times must leave out. The body reads and changes the protected
// members.
class Prepared : public zorvik::TestFixture {
 public:
  void SetUp() override {
    ++Tallies()[typeid(*this)].setUps;
    ready = true;
    calls = 0;
    zorvik_test::AdvanceClock(1000);
  }
  void TearDown() override {
    Tally& tally = Tallies()[typeid(*this)];
    ++tally.tearDowns;
    tally.callsSeenByTearDown.push_back(calls);
    ready = false;
    zorvik_test::AdvanceClock(1000);
  }

 protected:
  bool ready = false;
  std::uint64_t calls = 0;
  std::uint64_t step = 7;
};

// A body that runs outside SetUp ... TearDown counts nothing.
DECLARE_BASELINE_F(Fixtures, Base, Prepared, 3, 5) {
  if (ready) {
    ++calls;
  }
  zorvik_test::AdvanceClock(step);
}

DECLARE_BENCHMARK_F(Fixtures, Bench, Prepared, 2, 4) {
  if (ready) {
    ++calls;
  }
  zorvik_test::AdvanceClock(2 * step);
}

// The plain form beside it keeps TestFixture's empty hooks.
DECLARE_BENCHMARK(Fixtures, Plain, 1, 3) { zorvik_test::AdvanceClock(1); }

namespace {

static_assert(std::is_base_of<Prepared, ZorvikUserBaseline_Fixtures_Base>::value,
              "the baseline's class derives from the fixture");
static_assert(std::is_base_of<Prepared, ZorvikUserBenchmark_Fixtures_Bench>::value,
              "the benchmark's class derives from the fixture");
static_assert(!std::is_base_of<Prepared, ZorvikUserBenchmark_Fixtures_Plain>::value,
              "the plain form derives from TestFixture alone");

class FixtureDeclarations : public ::testing::Test {
 protected:
  // One run for the whole suite: the records keep their results.
  static void SetUpTestSuite() {
    const zorvik_test::CaptureStdout capture;
    zorvik::Run(0, nullptr);
    report = new std::string(capture.text());
  }
  static void TearDownTestSuite() { delete report; }

  static std::string* report;
};

std::string* FixtureDeclarations::report = nullptr;

struct EntryCase {
  const char* label;
  const std::shared_ptr<zorvik::BenchmarkInfo>& handle;
  std::type_index type;
  int samples;
  std::uint64_t ops;
  std::uint64_t microsecondsPerCall;
};

const EntryCase kEntries[] = {
    {"baseline", ZorvikUserBaseline_Fixtures_Base_handle, typeid(ZorvikUserBaseline_Fixtures_Base),
     3, 5, 7},
    {"benchmark", ZorvikUserBenchmark_Fixtures_Bench_handle,
     typeid(ZorvikUserBenchmark_Fixtures_Bench), 2, 4, 14},
};

TEST_F(FixtureDeclarations, HooksRunOncePerSampleAroundEveryBodyCall) {
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.label);
    const Tally& tally = Tallies()[entry.type];
    EXPECT_EQ(tally.setUps, entry.samples);
    EXPECT_EQ(tally.tearDowns, entry.samples);
    EXPECT_EQ(tally.callsSeenByTearDown,
              std::vector<std::uint64_t>(static_cast<std::size_t>(entry.samples), entry.ops));
  }
  EXPECT_EQ(Tallies().count(typeid(ZorvikUserBenchmark_Fixtures_Plain)), 0U);
}

TEST_F(FixtureDeclarations, HooksStayOutsideTheTimedSpan) {
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.label);
    EXPECT_EQ(entry.handle->getRunTime(), entry.ops * entry.microsecondsPerCall);
    EXPECT_EQ(entry.handle->getTotalRunTime(),
              static_cast<std::uint64_t>(entry.samples) * entry.ops * entry.microsecondsPerCall);
  }
}

TEST_F(FixtureDeclarations, RegisterAndReportLikeThePlainForms) {
  EXPECT_EQ(ZorvikUserBaseline_Fixtures_Base_handle->get(),
            "Fixtures.Base -- 3 samples, 5 ops per run.");
  EXPECT_EQ(ZorvikUserBenchmark_Fixtures_Bench_handle->get(),
            "Fixtures.Bench -- 2 samples, 4 ops per run.");
  // Best times 56 and 35 microseconds; the plain entry's 3 against 35.
  EXPECT_NE(report->find("[ BASELINE ] Fixtures.Bench 1.600000\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("[ BASELINE ] Fixtures.Plain 0.085714\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("Completed.  3 tests complete."), std::string::npos) << *report;
}

}  // namespace
