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

TEST(Printable, EscapesEveryControlCharacterAndByteThatIsNotUtf8AndKeepsTheRest) {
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
      // Bytes that are not UTF-8, and a backslash that reads as an escape.
      {"end\xc2", "end\\xc2"},
      {"latin\xe9 \xff", "latin\\xe9 \\xff"},
      {"\\x1b is text", "\\x5cx1b is text"},
      {"C:\\dir\\", "C:\\dir\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(Printable(c.text), c.printed);
  }
}

// What EscapedBytes writes is UTF-8, keeps control characters for the JSON
// to escape, and UnescapedBytes gives the text back.
TEST(EscapedBytes, GiveEveryTextBack) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"Group.Name", "Group.Name"},
      {"\xff", "\\xff"},
      {"a\xc3", "a\\xc3"},
      {"\xc3\xa9 \xe2\x82\xac", "\xc3\xa9 \xe2\x82\xac"},
      {"line\nend\x1b", "line\nend\x1b"},
      {"\\xff", "\\x5cxff"},
      {"\\x5c\xfe", "\\x5cx5c\\xfe"},
      {"\\\\x", "\\\\x"},
      {"\\xA0", "\\x5cxA0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(zorvik::report::EscapedBytes(c.text), c.escaped);
    EXPECT_EQ(zorvik::report::UnescapedBytes(c.escaped), c.text);
  }
  // Text that no writer made keeps what is no byte it would have escaped.
  EXPECT_EQ(zorvik::report::UnescapedBytes("\\x41 \\x1b \\xg0 \\x"), "\\x41 \\x1b \\xg0 \\x");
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
