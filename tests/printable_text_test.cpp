// Control characters in names and messages, escaped before they reach a
// terminal or a text report.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "model/record_access.h"
#include "reporting/printable_text.h"
#include "reporting/report.h"

namespace {

using zorvik::report::Printable;

TEST(Printable, EscapesEveryControlCharacterAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const Case cases[] = {
      {"Group.Name/64", "Group.Name/64"},
      {"", ""},
      {"A\n[  PASSED  ] forged", "A\\x0a[  PASSED  ] forged"},
      {"\x1b[8mhidden\x1b[0m", "\\x1b[8mhidden\\x1b[0m"},
      {"tab\tcr\rbell\a", "tab\\x09cr\\x0dbell\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      // U+009B, the one-byte CSI, in UTF-8; U+00A0 and other text stay.
      {"csi\xc2\x9b"
       "2J",
       "csi\\xc2\\x9b2J"},
      {"caf\xc3\xa9 \xc2\xa0 \xe2\x86\x92", "caf\xc3\xa9 \xc2\xa0 \xe2\x86\x92"},
      // A lone lead byte at the end is kept as it is.
      {"end\xc2", "end\xc2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(Printable(c.text), c.printed);
  }
}

TEST(Printable, TheReportEscapesNamesAndFailureMessages) {
  const auto info =
      std::make_shared<zorvik::BenchmarkInfo>("G", "N\n[     DONE ] X", 1, 1, nullptr);
  zorvik::model::EntryResult result = zorvik::model::FreshResult(*info);
  result.failure = "broke\x1b[2J";
  std::ostringstream captured;
  const zorvik::report::ReportStream out(captured, zorvik::ColorMode::Never);
  zorvik::report::PrintFailed(out, *info, result);
  zorvik::report::PrintRun(out, *info, result);
  EXPECT_EQ(captured.str(),
            "[  FAILED  ] G.N\\x0a[     DONE ] X: broke\\x1b[2J\n"
            "[ RUN      ] G.N\\x0a[     DONE ] X -- 1 run, 1 operation per run.\n");
}

}  // namespace
