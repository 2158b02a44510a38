// JSON strings and numbers as the results writer spells them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "reporting/json_text.h"

namespace {

using zorvik::report::JsonNumber;
using zorvik::report::JsonString;

TEST(JsonString, EscapesWhatJsonRequiresPassesValidUtf8AndSpellsOutOtherBytes) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"Group.Name", R"("Group.Name")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir\\", R"("C:\\dir\\")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x01\x1f", R"("\u0001\u001f")"},
      {"tab\tline\nreturn\r", R"("tab\u0009line\u000areturn\u000d")"},
      // The slash and DEL need no escape.
      {"a/b\x7f", "\"a/b\x7f\""},
      // Two-, three- and four-byte sequences, at the edges of their ranges.
      {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},
      {"\xc2\x80\xdf\xbf", "\"\xc2\x80\xdf\xbf\""},
      {"\xe2\x82\xac \xef\xbf\xbf", "\"\xe2\x82\xac \xef\xbf\xbf\""},
      {"\xe0\xa0\x80\xed\x9f\xbf", "\"\xe0\xa0\x80\xed\x9f\xbf\""},
      {"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf", "\"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\""},
      // Bytes outside valid UTF-8 are spelt out one by one as \xNN text, which
      // the reader maps back, and so is a backslash that would read as one.
      {"\xff", R"("\\xff")"},
      {"\x80x", R"("\\x80x")"},
      {"\xc3", R"("\\xc3")"},                             // cut short at the end
      {"\xc3x", R"("\\xc3x")"},                           // cut short by an ASCII byte
      {"\xc0\x80", R"("\\xc0\\x80")"},                    // overlong NUL
      {"\xe0\x80\x80", R"("\\xe0\\x80\\x80")"},           // overlong three bytes
      {"\xed\xa0\x80", R"("\\xed\\xa0\\x80")"},           // a surrogate
      {"\xf4\x90\x80\x80", R"("\\xf4\\x90\\x80\\x80")"},  // above U+10FFFF
      {"\xe2\x82", R"("\\xe2\\x82")"},
      {"\xe2\x82\"", R"("\\xe2\\x82\"")"},
      {"\\x41 \\xff \\xZZ \\x", R"("\\x5cx41 \\x5cxff \\xZZ \\x")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

TEST(JsonNumber, WritesShortestRoundTripAndNullWhereJsonHasNoNumber) {
  struct Case {
    double value;
    const char* json;
  };
  const Case cases[] = {
      {0.0, "0"},
      {3000.0, "3000"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {-2.5, "-2.5"},
      {1e300, "1e+300"},
      {18446744073709551616.0, "18446744073709551616"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonNumber(c.value), c.json);
  }
}

}  // namespace
