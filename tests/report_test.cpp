// The report printers, checked line by line against their fixed formats.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "capture_stdout.h"
#include "reporting/report.h"
#include "unsigned_nan.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik_test::CaptureStdout;
using zorvik_test::UnsignedNan;

std::shared_ptr<BenchmarkInfo> Record(const char* group, const char* name, std::uint64_t samples,
                                      std::uint64_t ops, std::uint64_t runTime) {
  auto info = std::make_shared<BenchmarkInfo>(group, name, samples, ops, nullptr);
  info->setRunTime(runTime);
  return info;
}

class ReportTest : public testing::Test {
 protected:
  void SetUp() override { std::cout << std::fixed; }
  void TearDown() override { std::cout << std::defaultfloat; }
};

TEST_F(ReportTest, BarAndStageLines) {
  const CaptureStdout capture;
  zorvik::report::PrintBar("");
  zorvik::report::PrintBar("text");
  zorvik::report::PrintStage("Completed.  4 tests complete.");
  EXPECT_EQ(capture.text(),
            "[==========] \n"
            "[==========] text\n"
            "[==========] \n"
            "[ STAGE    ] Completed.  4 tests complete.\n"
            "[==========] \n");
}

TEST_F(ReportTest, RunAndAutoLinesShowTheLongDescription) {
  const auto info = Record("ZorvikBenchTest", "Complex1", 0, 7100000, 1);
  const CaptureStdout capture;
  zorvik::report::PrintRun(info);
  for (int i = 0; i < 30; ++i) {
    info->incrementSamples();
  }
  zorvik::report::PrintAuto(info);
  EXPECT_EQ(capture.text(),
            "[ RUN      ] ZorvikBenchTest.Complex1 -- Auto Run, 7100000 ops per run.\n"
            "[   AUTO   ] ZorvikBenchTest.Complex1 -- 30 samples, 7100000 ops per run.\n");
}

TEST_F(ReportTest, DoneLineFormatsEveryFigure) {
  struct Case {
    std::uint64_t ops;
    std::uint64_t runTime;
    const char* line;
  };
  const Case cases[] = {
      {7100000, 123456,
       "[     DONE ] G.N  (0.123456 sec) [7100000 calls in 123456 usec] [0.017388 us/call] "
       "[57510368.066356 calls/sec]\n"},
      {10, 1000000,
       "[     DONE ] G.N  (1.000000 sec) [10 calls in 1000000 usec] [100000.000000 us/call] "
       "[10.000000 calls/sec]\n"},
      {7100000, 1,
       "[     DONE ] G.N  (0.000001 sec) [7100000 calls in 1 usec] [0.000000 us/call] "
       "[7100000000000.000000 calls/sec]\n"},
      {0, 5,
       "[     DONE ] G.N  (0.000005 sec) [0 calls in 5 usec] [inf us/call] [0.000000 "
       "calls/sec]\n"},
      {0, 0,
       "[     DONE ] G.N  (0.000000 sec) [0 calls in 0 usec] [nan us/call] [nan calls/sec]\n"},
      {3, std::numeric_limits<std::uint64_t>::max(),
       "[     DONE ] G.N  (18446744073709.550781 sec) [3 calls in 18446744073709551615 usec] "
       "[6148914691236516864.000000 us/call] [0.000000 calls/sec]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CaptureStdout capture;
    zorvik::report::PrintDone(Record("G", "N", 1, c.ops, c.runTime));
    EXPECT_EQ(UnsignedNan(capture.text()), c.line);
  }
}

TEST_F(ReportTest, BaselineLineUsesTheGroupsFirstBaseline) {
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const auto first = zorvik::RegisterBaseline("ZorvikBenchTest", "Baseline", 0, 1, factory);
  first->setBaselineUnit(51234);
  const auto second = zorvik::RegisterBaseline("ZorvikBenchTest", "Other", 0, 1, factory);
  second->setBaselineUnit(1);
  const auto zero = zorvik::RegisterBaseline("Zero", "Baseline", 0, 1, factory);
  zero->setBaselineUnit(0);

  struct Case {
    const char* group;
    std::uint64_t runTime;
    const char* text;
  };
  const Case cases[] = {
      {"ZorvikBenchTest", 123456, "[ BASELINE ] ZorvikBenchTest.B 2.409650\n"},
      {"Zero", 7, "[ BASELINE ] Zero.B inf\n"},
      {"Zero", 0, "[ BASELINE ] Zero.B nan\n"},
      {"zorvikbenchtest", 123456, ""},  // groups are case-sensitive
      {"NoBaseline", 123456, ""},
      {"", 123456, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const CaptureStdout capture;
    zorvik::report::PrintBaselineComparison(Record(c.group, "B", 1, 1, c.runTime));
    EXPECT_EQ(UnsignedNan(capture.text()), c.text);
  }
}

}  // namespace
