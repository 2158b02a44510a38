// Whole runs with standard output in a pipe, compared byte for byte with their
// expected reports: plain text, with the platform's line ends.
#include <gtest/gtest.h>

#include <sstream>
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

// The expected reports hold together as a report must: each entry's RUN line
// is closed by its DONE line before the next entry starts, and the closing
// count is the number of entries done; a golden file edited by hand, or
// regenerated from a broken run, fails here with the line that breaks it.
TEST(GoldenReport, EveryExpectedReportClosesEachRunAndCountsIt) {
  for (const char* golden : {"demo_shape.txt", "edge_cases.txt", "empty.txt"}) {
    SCOPED_TRACE(golden);
    std::istringstream text(Golden(golden));
    std::string line;
    std::string open;  // the entry whose RUN line is not yet closed
    long done = 0;
    long counted = -1;
    while (std::getline(text, line)) {
      const std::string run = "[ RUN      ] ";
      const std::string closed = "[     DONE ] ";
      const std::string completed = "[ STAGE    ] Completed.  ";
      if (line.rfind(run, 0) == 0) {
        EXPECT_EQ(open, "") << line;
        open = line.substr(run.size(), line.find(' ', run.size()) - run.size());
      } else if (line.rfind(closed, 0) == 0) {
        EXPECT_EQ(line.substr(closed.size(), open.size() + 1), open + " ") << line;
        open.clear();
        ++done;
      } else if (line.rfind(completed, 0) == 0) {
        counted = std::stol(line.substr(completed.size()));
      }
    }
    EXPECT_EQ(open, "");
    EXPECT_EQ(counted, done);
  }
}

}  // namespace
