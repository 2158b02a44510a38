// Whole runs with standard output in a pipe, compared byte for byte with their
// expected reports: plain text, with the platform's line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "golden_file.h"
#include "run_program.h"

namespace {

using zorvik_test::Golden;
using zorvik_test::RunProgram;
using zorvik_test::WithPlatformLineEnds;

struct RunCase {
  const char* program;
  std::vector<std::string> arguments;
  const char* golden;
};

TEST(GoldenReport, PipedOutputIsThePlainReport) {
  const RunCase kRuns[] = {
      {ZORVIK_DEMO_SHAPE_RUN, {}, "demo_shape.txt"},
      {ZORVIK_EDGE_CASES_RUN, {}, "edge_cases.txt"},
      {ZORVIK_EDGE_CASES_RUN, {"--help", "-x", "two words", ""}, "edge_cases.txt"},
      {ZORVIK_EMPTY_RUN, {}, "empty.txt"},
  };
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(std::string(run.golden) + " with " + std::to_string(run.arguments.size()) +
                 " arguments");
    const zorvik_test::ProgramOutput output = RunProgram(run.program, run.arguments);
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.text, WithPlatformLineEnds(Golden(run.golden)));
    EXPECT_EQ(output.text.find('\x1b'), std::string::npos);
  }
}

TEST(GoldenReport, LineCountsMatchTheRunShapes) {
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  EXPECT_EQ(lines(Golden("demo_shape.txt")), 24);
  EXPECT_EQ(lines(Golden("empty.txt")), 11);
}

}  // namespace
