// The real demo, run once as a user runs it: exit status 0 and the 24 report
// lines in order, whatever the arguments, as plain text in a pipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using zorvik_test::RunProgram;
using zorvik_test::WithPlatformLineEnds;

// Runs the demo once, reduces its line ends to \n, then matches the report line by line against
// patterns built in the order the stages print.
TEST(Demo, PrintsTheWholeReportAndExitsWithZero) {
  // An option, a flag, an argument with a space and an empty one: none may alter the report or the
  // status.
  const zorvik_test::ProgramOutput output =
      RunProgram(ZORVIK_DEMO, {"--verbose", "-x", "two words", ""});
  EXPECT_EQ(output.status, 0);

  // Line ends are the platform's own; apart from them the report is printable
  // text, so no colour code and no console attribute went into the pipe.
  std::string report;
  // Drops the \r of each \r\n pair and keeps any other \r, which the check for unprintable bytes
  // then catches.
  for (std::size_t i = 0; i < output.text.size(); ++i) {
    if (output.text.compare(i, 2, "\r\n") != 0) {
      report += output.text[i];
    }
  }
  // Converting back must give the original text, so a line end of the wrong kind fails here.
  EXPECT_EQ(output.text, WithPlatformLineEnds(report));
  // Bytes above 0x7f fail whether char is signed, where they are negative, or unsigned.
  const auto unprintable = std::find_if(report.begin(), report.end(),
                                        [](char c) { return c != '\n' && (c < 0x20 || c > 0x7e); });
  // The message is evaluated only on failure, so the end iterator is not dereferenced.
  EXPECT_TRUE(unprintable == report.end())
      << "byte " << static_cast<int>(static_cast<unsigned char>(*unprintable)) << " at offset "
      << (unprintable - report.begin());

  const std::string bar = R"(\[==========\] )";
  const auto stage = [&bar](const std::string& text) {
    return std::vector<std::string>{bar, R"(\[ STAGE    \] )" + text, bar};
  };
  // Gives two lines, or three with AUTO. The sample pattern accepts 30 and upwards: 29 fails, 30
  // and 100 match.
  const auto entry = [](const std::string& name, const std::string& plan, bool automatic) {
    const std::string full = "ZorvikBenchTest\\." + name;
    std::vector<std::string> lines{R"(\[ RUN      \] )" + full + " -- " + plan +
                                   ", 7100000 ops per run\\."};
    if (automatic) {
      lines.push_back(R"(\[   AUTO   \] )" + full +
                      R"( -- ([3-9][0-9]|[1-9][0-9]{2,}) samples, 7100000 ops per run\.)");
    }
    // Just the seconds and the microseconds are captured; the loop below recognises a DONE line by
    // these two groups.
    lines.push_back(R"(\[     DONE \] )" + full +
                    R"(  \((\d+\.\d{6}) sec\) \[7100000 calls in (\d+) usec\] )"
                    R"(\[\d+\.\d{6} us/call\] \[\d+\.\d{6} calls/sec\])");
    return lines;
  };
  const auto baseline = [](const std::string& name) {
    return R"(\[ BASELINE \] ZorvikBenchTest\.)" + name + R"( \d+\.\d{6})";
  };

  std::vector<std::string> expected{bar, R"(\[  ZORVIK  \])"};
  const auto append = [&expected](const std::vector<std::string>& lines) {
    expected.insert(expected.end(), lines.begin(), lines.end());
  };
  append(stage("Baselining"));
  append(entry("Baseline", "Auto Run", true));
  append(stage("Benchmarking"));
  append(entry("Complex1", "Auto Run", true));
  expected.push_back(baseline("Complex1"));
  append(entry("Complex2", "1 run", false));
  expected.push_back(baseline("Complex2"));
  append(entry("Complex3", "60 samples", false));
  expected.push_back(baseline("Complex3"));
  append(stage("Completed\\.  4 tests complete\\."));
  // 2 for the banner, 9 for three stages, 3 + 3 + 2 + 2 for the entries and 3 baselines, less the
  // closing stage counted already, plus 2 bars would be easy to miscount, so the total is pinned.
  ASSERT_EQ(expected.size(), 24U);

  std::istringstream lines(report);
  std::string line;
  for (const std::string& pattern : expected) {
    // A missing line stops the test, while a mismatch lets the later lines still be compared.
    ASSERT_TRUE(std::getline(lines, line)) << "missing line for " << pattern;
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, std::regex(pattern))) << line;
    if (match.size() == 3) {  // a DONE line: its seconds are its microseconds
      // Exact equality holds because six decimals and the division both round to the double
      // nearest the same value.
      EXPECT_EQ(std::stod(match[1]), std::stod(match[2]) / 1000000.0) << line;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << "unexpected line: " << line;
}

}  // namespace
