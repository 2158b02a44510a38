// The HTML page's parts: escaping, shortened labels, the axes and their ticks,
// the family chart from plain data, and WriteHtmlReport after zorvik::Run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "reporting/html_report.h"
#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/svg_axis.h"
#include "reporting/svg_chart.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik::report::Axis;
using zorvik::report::DecadeAxis;
using zorvik::report::HtmlEscaped;
using zorvik::report::Shortened;
using zorvik::report::TimeAxis;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(HtmlText, EscapesMarkupAndReplacesWhatAPageMayNotHold) {
  struct Case {
    std::string text;
    std::string html;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain Group.Name", "plain Group.Name"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      {std::string("nul\0", 4) + "\x01\x1f\x7f",
       "nul" + replacement + replacement + replacement + replacement},
      // Valid UTF-8 of two, three and four bytes passes.
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // A lone continuation, a cut sequence, an overlong '<', a surrogate, and
      // a code point above U+10FFFF: each byte that is no UTF-8 is replaced.
      {"\x80", replacement},
      {"\xE2\x82", replacement + replacement},
      {"\xC0\xBC", replacement + replacement},
      {"\xED\xA0\x80", replacement + replacement + replacement},
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"\xFF<", replacement + "&lt;"},
      // C1 controls and noncharacters are no text either.
      {"\xC2\x85\xEF\xB7\x90\xEF\xBF\xBE", replacement + replacement + replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HtmlEscaped(c.text), c.html);
  }
}

TEST(HtmlText, ShortensWithoutCuttingACharacter) {
  const std::string ellipsis = "\xE2\x80\xA6";
  EXPECT_EQ(Shortened("abcdef", 6), "abcdef");
  EXPECT_EQ(Shortened("abcdefg", 6), "abcde" + ellipsis);
  EXPECT_EQ(Shortened("", 3), "");
  EXPECT_EQ(Shortened("abc", 0), "");
  // Four characters of two bytes each: cut after the second character.
  EXPECT_EQ(Shortened("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3), "\xC3\xA9\xC3\xA9" + ellipsis);
  // A byte that is no UTF-8 counts as one character.
  EXPECT_EQ(Shortened("\xFF\xFF\xFF", 3), "\xFF\xFF\xFF");
}

std::vector<std::string> Labels(const Axis& axis) {
  std::vector<std::string> labels;
  for (const double tick : axis.ticks) {
    labels.push_back(zorvik::report::HumanTime(tick));
  }
  return labels;
}

TEST(SvgAxis, LinearAxesZoomToTheValuesNotFromZero) {
  const Axis narrow = TimeAxis(94.0, 106.0);
  EXPECT_FALSE(narrow.logarithmic);
  EXPECT_EQ(narrow.from, 94.0);
  EXPECT_EQ(narrow.to, 106.0);
  EXPECT_EQ(Labels(narrow), (std::vector<std::string>{"94.0 ns", "96.0 ns", "98.0 ns", "100 ns",
                                                      "102 ns", "104 ns", "106 ns"}));
  EXPECT_TRUE(narrow.minorTicks.empty());
  // Steps of 1, 2 or 5 times a power of ten, enclosing the values.
  const Axis wide = TimeAxis(1234.0, 5678.0);
  EXPECT_EQ(Labels(wide), (std::vector<std::string>{"1.00 us", "2.00 us", "3.00 us", "4.00 us",
                                                    "5.00 us", "6.00 us"}));
  // Equal values are widened by 5 % each way; zeros by 1 ns upwards.
  EXPECT_EQ(Labels(TimeAxis(50.0, 50.0)),
            (std::vector<std::string>{"47.0 ns", "48.0 ns", "49.0 ns", "50.0 ns", "51.0 ns",
                                      "52.0 ns", "53.0 ns"}));
  const Axis zero = TimeAxis(0.0, 0.0);
  EXPECT_EQ(zero.from, 0.0);
  EXPECT_EQ(zero.to, 1.0);
  // A range too narrow for three digits takes a step whose labels differ.
  EXPECT_EQ(Labels(TimeAxis(1000000.0, 1000001.0)),
            (std::vector<std::string>{"1.00 ms", "1.01 ms"}));
}

TEST(SvgAxis, LogarithmicBeyondAFactorOfTwenty) {
  EXPECT_FALSE(TimeAxis(100.0, 2000.0).logarithmic);
  const Axis axis = TimeAxis(100.0, 2001.0);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_EQ(Labels(axis), (std::vector<std::string>{"100 ns", "1.00 us", "10.0 us"}));
  EXPECT_EQ(axis.minorTicks.size(), 16U);
  EXPECT_EQ(axis.minorTicks.front(), 200.0);
  // From 0 no factor exists: linear.
  EXPECT_FALSE(TimeAxis(0.0, 1e6).logarithmic);
  // At least one decade, even for one value.
  const Axis one = DecadeAxis(5.0, 5.0);
  EXPECT_EQ(one.from, 1.0);
  EXPECT_EQ(one.to, 10.0);
}

TEST(SvgAxis, WhereValuesFall) {
  const Axis linear = TimeAxis(94.0, 106.0);
  EXPECT_DOUBLE_EQ(linear.Fraction(100.0), 0.5);
  EXPECT_DOUBLE_EQ(linear.Fraction(94.0), 0.0);
  const Axis log = DecadeAxis(1.0, 100.0);
  EXPECT_DOUBLE_EQ(log.Fraction(10.0), 0.5);
  EXPECT_DOUBLE_EQ(log.Fraction(100.0), 1.0);
  EXPECT_TRUE(std::isnan(log.Fraction(0.0)));
}

TEST(HumanUnits, CountsAsDigits) {
  EXPECT_EQ(zorvik::report::CountText(4096.0), "4096");
  EXPECT_EQ(zorvik::report::CountText(1e6), "1000000");
  EXPECT_EQ(zorvik::report::CountText(0.0), "0");
  EXPECT_EQ(zorvik::report::CountText(2.5), "2.50");
}

// A poor fit says so beside its rms, as the summary does; the header holds the
// user's context.
TEST(WriteHtml, FlagsAPoorFitAndShowsTheContext) {
  zorvik::report::PageExtras extras;
  extras.families = {
      {"Good.Fit",
       {1, 2, 4, 8},
       {1.0, 2.0, 4.0, 8.0},
       zorvik::model::Fit{zorvik::model::Curve::N, 1.0, 0.02, 4, 1.05, 8}},
      {"Poor.Fit",
       {1, 2, 4, 8},
       {1.0, 9.0, 2.0, 8.0},
       zorvik::model::Fit{zorvik::model::Curve::N, 1.0, 0.35, 4, 4.5, 2}},
  };
  extras.context = {{"machine", "lab <7>"}};
  std::ostringstream out;
  zorvik::report::WriteHtml(out, zorvik::model::RunResults{}, {}, extras);
  const std::string page = out.str();
  EXPECT_NE(page.find("on a log scale: 2.0 %; furthest off 1.05x, at N = 8.</p>"),
            std::string::npos);
  EXPECT_NE(page.find("on a log scale: 35.0 %; furthest off 4.50x, at N = 2: fits no curve "
                      "well.</p>"),
            std::string::npos);
  EXPECT_EQ(Count(page, "fits no curve well"), 1U);
  EXPECT_NE(page.find("<dt>machine</dt><dd>lab &lt;7&gt;</dd>"), std::string::npos);
}

TEST(FamilyChart, APointPerDrawableValueAndTheCurveNamed) {
  zorvik::report::FamilySeries family{"Sort.<Vector>",
                                      {0, 10, 100, 1000},
                                      {5.0, 50.0, 500.0, 5000.0},
                                      zorvik::model::Fit{zorvik::model::Curve::N, 5.0, 0.0},
                                      zorvik::model::FamilyFigure::BestTime};
  const std::string svg = zorvik::report::FamilyChart(family);
  EXPECT_EQ(Count(svg, "<circle class=\"point\""), 3U);  // N = 0 cannot show
  EXPECT_EQ(Count(svg, "<polyline class=\"fit\""), 1U);
  EXPECT_NE(svg.find("fitted: 5.00 ns \xC3\x97 N, rms 0.0 %"), std::string::npos);
  EXPECT_NE(svg.find("Sort.&lt;Vector&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("<Vector>"), std::string::npos);
  EXPECT_NE(svg.find("1 point with N or time not above 0"), std::string::npos);
  family.fit.reset();
  family.nanosecondsPerCall = {0.0, 0.0, 0.0, 0.0};
  const std::string empty = zorvik::report::FamilyChart(family);
  EXPECT_EQ(Count(empty, "<circle"), 0U);
  EXPECT_NE(empty.find("no point to draw"), std::string::npos);
}

}  // namespace

DECLARE_BASELINE(Page, Base, 3, 10) { zorvik_test::AdvanceClock(2); }
DECLARE_BENCHMARK(Page, Double, 3, 10) { zorvik_test::AdvanceClock(4); }
DECLARE_BENCHMARK(Other, Alone, 2, 10) { zorvik_test::AdvanceClock(1); }

namespace {

TEST(WriteHtmlReport, DrawsTheRecordsOfTheLatestRun) {
  {
    const zorvik_test::CaptureStdout capture;
    zorvik::Run(0, nullptr);
  }
  std::ostringstream out;
  zorvik::WriteHtmlReport(out);
  const std::string page = out.str();
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0U);
  EXPECT_NE(page.find("</html>\n"), std::string::npos);
  EXPECT_EQ(Count(page, "class=\"chart group-chart\""), 2U);
  for (const char* name : {"Page.Base", "Page.Double", "Other.Alone"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Count(page, std::string("data-entry=\"") + name + "\""), 2U);  // chart and table
  }
  EXPECT_NE(page.find("3 entries: 3 ran."), std::string::npos);
  EXPECT_NE(page.find(">2.00</text>"), std::string::npos);  // Page.Double's ratio
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
