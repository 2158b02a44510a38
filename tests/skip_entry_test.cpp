// zorvik::SkipEntry: the entry ends with its message as any failure does, but
// leaves Main's exit status, and the gate's, to the other entries.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "zorvik/zorvik.h"

DECLARE_BENCHMARK(Skip, Asked, 2, 1) {
  zorvik_test::AdvanceClock(5);
  throw zorvik::SkipEntry("needs a GPU");
}
DECLARE_BENCHMARK(Skip, Broken, 2, 1) {
  zorvik_test::AdvanceClock(5);
  throw std::runtime_error("broken");
}
DECLARE_BENCHMARK(Skip, Fine, 2, 1) { zorvik_test::AdvanceClock(5); }

namespace {

TEST(SkipEntry, FailsItsEntryButNotTheRun) {
  struct Case {
    const char* filter;
    int status;
  };
  const Case cases[] = {
      {"^Skip\\.(Asked|Fine)$", 0},    // a skip beside an entry that ran
      {"^Skip\\.Asked$", 0},           // a skip alone
      {"^Skip\\.(Asked|Broken)$", 1},  // a real failure still fails the run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    zorvik::Options options;
    options.filter = c.filter;
    options.color = zorvik::ColorMode::Never;
    std::string report;
    {
      const zorvik_test::CaptureStdout captured;
      EXPECT_EQ(zorvik::Main(options), c.status);
      report = captured.text();
    }
    EXPECT_NE(report.find("[  FAILED  ] Skip.Asked: needs a GPU"), std::string::npos) << report;
  }
}

}  // namespace
