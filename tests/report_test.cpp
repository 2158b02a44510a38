// The report printers, checked line by line against their fixed formats.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <memory>
#include <string>

#include <sstream>

#include "reporting/report.h"
#include "zorvik/registration.h"

namespace {

// Groups thousands with a '.' and writes ',' for the decimal point, as a
// German locale does; installed by hand, since a test machine may have no
// locales besides the classic one.
struct Grouping : std::numpunct<char> {
  // The three overrides turn 1234567 into 1.234.567 and 0.384000 into 0,384000, so a report line
  // that used the caller's locale would differ from the expected text at once.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

using zorvik::BenchmarkInfo;
using zorvik::ColorMode;
using zorvik::report::ReportStream;

std::shared_ptr<BenchmarkInfo> Record(const char* group, const char* name) {
  return std::make_shared<BenchmarkInfo>(group, name, 1, 1, nullptr);
}

// A result of `samples` and `ops` calls per sample whose best sample took
// `best` microseconds; no sample at all for the largest count, the best of a
// result before its first sample.
zorvik::model::EntryResult Result(std::uint64_t samples, std::uint64_t ops, std::uint64_t best) {
  zorvik::model::EntryResult result;
  result.samples = samples;
  result.callsPerSample = ops;
  if (best != std::numeric_limits<std::uint64_t>::max()) {
    result.sampleNanoseconds = {best * 1000 + 999, best * 1000 + 1500};
  }
  return result;
}

// The printers write to the stream they are given; a stream that is not
// standard output never receives a colour.
class ReportTest : public testing::Test {
 protected:
  std::string Text() const { return captured.str(); }

  std::ostringstream captured;
  ReportStream out{captured, ColorMode::Auto};
};

// An empty text still leaves the space after the bracket. PrintStage writes three lines, its text
// framed by two bars, so the three calls give five lines.
TEST_F(ReportTest, BarAndStageLines) {
  zorvik::report::PrintBar(out, "");
  zorvik::report::PrintBar(out, "text");
  zorvik::report::PrintStage(out, "Completed.  4 tests complete.");
  EXPECT_EQ(Text(),
            "[==========] \n"
            "[==========] text\n"
            "[==========] \n"
            "[ STAGE    ] Completed.  4 tests complete.\n"
            "[==========] \n");
}

TEST_F(ReportTest, RunAndAutoLinesShowTheLongDescription) {
  // The record's own samples and calls are not what the lines show.
  const auto info = Record("ZorvikBenchTest", "Complex1");
  zorvik::report::PrintRun(out, *info, Result(0, 7100000, 1));
  zorvik::report::PrintAuto(out, *info, Result(30, 7100000, 1));
  EXPECT_EQ(Text(),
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
       "[     DONE ] G.N  (0.000005 sec) [0 calls in 5 usec] [undefined us/call] [0.000000 "
       "calls/sec]\n"},
      {7, 0,
       "[     DONE ] G.N  (0.000000 sec) [7 calls in 0 usec] [0.000000 us/call] [undefined "
       "calls/sec]\n"},
      {0, 0,
       "[     DONE ] G.N  (0.000000 sec) [0 calls in 0 usec] [undefined us/call] [undefined "
       "calls/sec]\n"},
      {3, std::numeric_limits<std::uint64_t>::max(),
       "[     DONE ] G.N  (18446744073709.550781 sec) [3 calls in 18446744073709551615 usec] "
       "[6148914691236516864.000000 us/call] [0.000000 calls/sec]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    captured.str("");
    zorvik::report::PrintDone(out, *Record("G", "N"), Result(1, c.ops, c.runTime));
    EXPECT_EQ(Text(), c.line);
  }
}

TEST_F(ReportTest, BaselineAndFailureLines) {
  const double inf = std::numeric_limits<double>::infinity();
  const auto info = Record("ZorvikBenchTest", "B");
  zorvik::report::PrintBaselineComparison(out, *info, 123456.0 / 51234.0);
  zorvik::report::PrintBaselineComparison(out, *info, inf);
  zorvik::report::PrintBaselineComparison(out, *info, -std::nan(""));
  zorvik::report::PrintInterrupted(out, *info, 2);
  EXPECT_EQ(Text(),
            "[ BASELINE ] ZorvikBenchTest.B 2.409650\n"
            "[ BASELINE ] ZorvikBenchTest.B undefined\n"
            "[ BASELINE ] ZorvikBenchTest.B undefined\n"
            "[  SKIPPED ] ZorvikBenchTest.B: interrupted by signal 2\n");
}

// Whatever the caller set on the stream, before the report or between its
// lines, the report prints its own way, and the caller's settings come back
// afterwards.
TEST(ReportStream, WritesInItsOwnFormatAndRestoresTheCallers) {
  struct Case {
    const char* what;
    void (*set)(std::ostream&);
  };
  const Case cases[] = {
      {"default", [](std::ostream&) {}},
      {"hexadecimal", [](std::ostream& s) { s << std::hex << std::showbase; }},
      {"precision 2", [](std::ostream& s) { s << std::setprecision(2) << std::scientific; }},
      {"showpos and uppercase", [](std::ostream& s) { s << std::showpos << std::uppercase; }},
      {"width and fill", [](std::ostream& s) { s << std::setfill('*') << std::setw(30); }},
      {"grouping locale", [](std::ostream& s) { s.imbue(std::locale(s.getloc(), new Grouping)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream stream;
    {
      // A body may change the stream between two lines of the report.
      const ReportStream out(stream, ColorMode::Never);
      zorvik::report::PrintBar(out, "");
      c.set(stream);
      zorvik::report::PrintDone(out, *Record("G", "N"), Result(1, 2000, 768));
      c.set(stream);
      zorvik::report::PrintBaselineComparison(out, *Record("G", "N"), 12345.5);
    }
    EXPECT_EQ(stream.str(),
              "[==========] \n"
              "[     DONE ] G.N  (0.000768 sec) [2000 calls in 768 usec] [0.384000 us/call] "
              "[2604166.666667 calls/sec]\n"
              "[ BASELINE ] G.N 12345.500000\n");
    stream.str("");
    c.set(stream);
    const std::ios_base::fmtflags flags = stream.flags();
    const std::streamsize precision = stream.precision();
    const std::streamsize width = stream.width();
    const std::locale locale = stream.getloc();
    {
      const ReportStream out(stream, ColorMode::Never);
      zorvik::report::PrintDone(out, *Record("G", "N"), Result(1, 2000, 768));
    }
    EXPECT_EQ(stream.str(),
              "[     DONE ] G.N  (0.000768 sec) [2000 calls in 768 usec] [0.384000 us/call] "
              "[2604166.666667 calls/sec]\n");
    EXPECT_EQ(stream.flags(), flags);
    EXPECT_EQ(stream.precision(), precision);
    EXPECT_EQ(stream.width(), width);
    EXPECT_EQ(stream.getloc(), locale);
  }
}

}  // namespace
