// The chart of a parameterised family: time or instructions per call against
// N, log-log, with the fitted curve.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/svg_axis.h"
#include "reporting/svg_chart.h"
#include "reporting/svg_draw.h"

namespace zorvik {
namespace report {

namespace {

// Draws a family's measured points and its fitted curve on two logarithmic axes. A first pass
// finds the ranges of the points that can be drawn, sampling the curve then widens the range of
// time, and only after that are the axes built, since the scale of everything drawn depends on
// them. The output follows paint order: ticks, curve, then points on top. Without a drawable point
// it returns early with a message in place of the plot.
constexpr double kWidth = 1000.0;
constexpr double kHeight = 340.0;
constexpr double kPlotLeft = 90.0;
constexpr double kPlotWidth = 860.0;
constexpr double kTop = 40.0;
constexpr double kPlotHeight = 250.0;
// 40 + 250 = 290, which leaves 50 units of the height for the tick labels at 305 and the axis name
// at 324.
constexpr double kBottom = kTop + kPlotHeight;
// Points along the drawn curve, evenly spaced in log N.
constexpr int kCurvePoints = 64;

// A logarithm needs a value above 0. NaN fails the comparisons and infinity fails isfinite, so
// neither reaches the ranges.
bool Drawable(double n, double time) {
  return n > 0.0 && time > 0.0 && std::isfinite(n) && std::isfinite(time);
}

}  // namespace

std::string FamilyChart(const FamilySeries& family) {
  const bool counted = family.figure == model::FamilyFigure::Instructions;
  // The same vector holds the figure in both cases, so for a family of instructions
  // nanosecondsPerCall carries counts and is labelled as such.
  const TickLabel label = counted ? &CountText : &HumanTime;
  const char* figure = counted ? "instructions per call" : "time per call";
  // A value without its partner in the other vector is ignored.
  const std::size_t count = std::min(family.n.size(), family.nanosecondsPerCall.size());
  // The range starts inverted, low at +infinity and high at -infinity, so the first drawable point
  // sets both ends.
  double lowN = std::numeric_limits<double>::infinity();
  double highN = -lowN;
  double lowTime = lowN;
  double highTime = -lowN;
  std::size_t hidden = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!Drawable(family.n[i], family.nanosecondsPerCall[i])) {
      ++hidden;
    } else {
      lowN = std::min(lowN, family.n[i]);
      highN = std::max(highN, family.n[i]);
      lowTime = std::min(lowTime, family.nanosecondsPerCall[i]);
      highTime = std::max(highTime, family.nanosecondsPerCall[i]);
    }
  }
  std::string svg = SvgOpen({{"class", "chart family-chart"}}, kWidth, kHeight,
                            family.name + ": " + figure + " against N, log-log");
  // Still inverted means that no point was drawable. A single point gives equal ends and is drawn.
  if (lowN > highN) {
    return svg +
           SvgText(kPlotLeft, kTop, "outcome",
                   std::string("no point to draw: log-log axes need N and ") +
                       (counted ? "instructions" : "a time") + " per call above 0") +
           "</svg>\n";
  }

  // The curve over the points' span of N; only its positive values can show.
  std::vector<double> curveN;
  std::vector<double> curveTime;
  if (family.fit) {
    for (int i = 0; i < kCurvePoints; ++i) {
      // Equal steps in the exponent are equal steps in log N: from 10 to 1000, i = 0 gives 10, i =
      // 21 about 46.4 and i = 63 gives 1000. The division is by 63, not 64, so that the last
      // sample reaches highN.
      const double n = lowN * std::pow(highN / lowN, i / static_cast<double>(kCurvePoints - 1));
      const double time = family.fit->coefficient * model::CurveValue(family.fit->curve, n);
      if (Drawable(n, time)) {
        curveN.push_back(n);
        curveTime.push_back(time);
        // The curve can run above or below the measured points; widening the range here keeps it
        // inside the plot.
        lowTime = std::min(lowTime, time);
        highTime = std::max(highTime, time);
      }
    }
  }
  const Axis xAxis = DecadeAxis(lowN, highN);
  const Axis yAxis = DecadeAxis(lowTime, highTime);
  // Both lambdas hold their axis by reference and are used within this function only, while the
  // axes live.
  const auto x = [&xAxis](double n) { return kPlotLeft + kPlotWidth * xAxis.Fraction(n); };
  const auto y = [&yAxis](double time) { return kBottom - kPlotHeight * yAxis.Fraction(time); };

  svg += SvgText(kPlotLeft, 16.0, "axis-name", std::string(figure) + ", logarithmic axis");
  svg += SvgText(kPlotLeft + kPlotWidth, 16.0, "legend",
                 family.fit
                     ? "fitted: " + label(family.fit->coefficient) + " \xC3\x97 " +
                           model::CurveText(family.fit->curve) + ", rms " + Percent(family.fit->rms)
                     : std::string("no curve fitted"),
                 "end");
  svg += HorizontalTicks(xAxis, kPlotLeft, kPlotWidth, kTop, kBottom, &CountText);
  svg += VerticalTicks(yAxis, kBottom, kPlotHeight, kPlotLeft, kPlotLeft + kPlotWidth, label);
  svg += SvgText(kPlotLeft + kPlotWidth / 2, kBottom + 34.0, "axis-name", "N, logarithmic axis",
                 "middle");
  // Points left out are counted in the chart itself, so a gap is not taken for a missing
  // measurement.
  if (hidden != 0) {
    svg += SvgText(kPlotLeft + kPlotWidth, 31.0, "legend",
                   std::to_string(hidden) + (hidden == 1 ? " point" : " points") +
                       (counted ? " with N or count not above 0: in the table, not drawn"
                                : " with N or time not above 0: in the table, not drawn"),
                   "end");
  }
  // One point makes no line. The samples exist only if there is a fit, which is why family.fit can
  // be dereferenced below without another test.
  if (curveN.size() >= 2) {
    std::string points;
    for (std::size_t i = 0; i < curveN.size(); ++i) {
      points += (i == 0 ? "" : " ") + Coordinate(x(curveN[i])) + "," + Coordinate(y(curveTime[i]));
    }
    svg += Tag("polyline", {{"class", "fit"}, {"points", points}}) + "<title>" +
           HtmlEscaped(std::string("fitted curve: ") + model::CurveText(family.fit->curve)) +
           "</title></polyline>\n";
  }
  for (std::size_t i = 0; i < count; ++i) {
    const double n = family.n[i];
    const double time = family.nanosecondsPerCall[i];
    // The same test as in the first pass, so the circles and the hidden count add up to count.
    if (Drawable(n, time)) {
      svg += Tag("circle", {{"class", "point"},
                            {"cx", Coordinate(x(n))},
                            {"cy", Coordinate(y(time))},
                            {"r", "4"}}) +
             "<title>" + HtmlEscaped("N = " + CountText(n) + ": " + label(time)) +
             "</title></circle>\n";
    }
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
