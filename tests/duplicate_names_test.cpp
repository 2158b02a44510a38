// Entries of one group and name: zorvik::Run runs and reports each of them,
// the results written after it keep them apart, and zorvik::Main refuses to
// run them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

// Each call costs `microseconds`.
class Costing : public zorvik::TestFixture {
 public:
  explicit Costing(std::uint64_t microseconds) : microseconds(microseconds) {}

 protected:
  void UserBenchmark() override { zorvik_test::AdvanceClock(microseconds); }

 private:
  std::uint64_t microseconds;
};

class CostingFactory : public zorvik::Factory {
 public:
  explicit CostingFactory(std::uint64_t microseconds) : microseconds(microseconds) {}
  std::shared_ptr<zorvik::TestFixture> MakeFixture() override {
    return std::make_shared<Costing>(microseconds);
  }

 private:
  std::uint64_t microseconds;
};

std::shared_ptr<zorvik::Factory> Costs(std::uint64_t microseconds) {
  return std::make_shared<CostingFactory>(microseconds);
}

}  // namespace

// A baseline and a benchmark of one name, and a second benchmark of it.
DECLARE_BASELINE(Dup, Same, 1, 1) { zorvik_test::AdvanceClock(100); }
DECLARE_BENCHMARK(Dup, Same, 1, 1) { zorvik_test::AdvanceClock(200); }
DECLARE_BENCHMARK(Lone, One, 1, 1) { zorvik_test::AdvanceClock(5); }

namespace {

const auto again = zorvik::RegisterTest("Dup", "Same", 1, 1, Costs(300));
// Two families of one name, whose times grow as N and as N squared.
const auto linear = zorvik::RegisterTestFamily(
    "Dup", "Fit", 1, 1, {1, 2, 4, 8},
    [](std::int64_t n) { return Costs(10 * static_cast<std::uint64_t>(n)); });
const auto square = zorvik::RegisterTestFamily(
    "Dup", "Fit", 1, 1, {1, 2, 4, 8},
    [](std::int64_t n) { return Costs(10 * static_cast<std::uint64_t>(n * n)); });

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(DuplicateNames, RunRunsAndReportsEachEntryAndTheResultsKeepThemApart) {
  std::string report;
  {
    const zorvik_test::CaptureStdout capture;
    zorvik::Run(0, nullptr);
    report = capture.text();
  }
  EXPECT_EQ(CountOf(report, "[ RUN      ] Dup.Same -- "), 3U);
  for (const char* line :
       {"[     DONE ] Dup.Same  (0.000100 sec)", "[     DONE ] Dup.Same  (0.000200 sec)",
        "[     DONE ] Dup.Same  (0.000300 sec)", "[ BASELINE ] Dup.Same 2.000000\n",
        "[ BASELINE ] Dup.Same 3.000000\n", "[     DONE ] Dup.Fit/8  (0.000080 sec)",
        "[     DONE ] Dup.Fit/8  (0.000640 sec)",
        "[ STAGE    ] Completed.  12 tests complete.\n"}) {
    EXPECT_EQ(CountOf(report, line), 1U) << line << "\n" << report;
  }

  std::ostringstream json;
  zorvik::WriteJsonResults(json);
  const std::string text = json.str();
  for (const char* best : {"\"best_microseconds\": 100,", "\"best_microseconds\": 200,",
                           "\"best_microseconds\": 300,"}) {
    EXPECT_EQ(CountOf(text, best), 1U) << best;
  }
  EXPECT_EQ(CountOf(text, "\"name\": \"Dup.Same_min\""), 3U);
  // Each family is fitted by itself: pooled, the eight members would give one
  // fit, and not an exact one.
  EXPECT_EQ(CountOf(text, "\"name\": \"Dup.Fit_BigO\""), 2U);
  EXPECT_EQ(CountOf(text, "\"big_o\": \"N\""), 1U);
  EXPECT_EQ(CountOf(text, "\"big_o\": \"N^2\""), 1U);
}

TEST(DuplicateNames, MainRefusesThemBeforeAnythingRuns) {
  const zorvik_test::CaptureStdout capture;
  zorvik::Options options;
  options.filter = "Lone";  // a filter that leaves them out changes nothing
  EXPECT_EQ(zorvik::Main(options), 2);
  EXPECT_EQ(capture.text(), "");
}

}  // namespace
