// The chart of a group's entries: their samples' spread and their ratio to the
// baseline.
#include "reporting/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/svg_axis.h"
#include "reporting/svg_draw.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

// The layout in user units; the page scales the whole to its width.
constexpr double kWidth = 1000.0;
// The columns run left to right across the 1000 units. The warning circle of radius 7 spans 2 to
// 16, names start at 22, the times fill 250 to 750 and the ratio bars 790 to 930. The 70 units
// left over take the label beside a long ratio bar, so widening one column means moving those
// after it.
constexpr double kMarkX = 9.0;
constexpr double kNameLeft = 22.0;
constexpr std::size_t kNameCharacters = 30;
constexpr double kPlotLeft = 250.0;
constexpr double kPlotWidth = 500.0;
constexpr double kRatioLeft = 790.0;
constexpr double kRatioWidth = 140.0;
constexpr double kTop = 30.0;
// A box is 16 units tall, twice kBoxHalf, so neighbouring rows keep 10 units between their boxes.
constexpr double kRowHeight = 26.0;
constexpr double kBoxHalf = 8.0;
constexpr double kBelowAxis = 30.0;
// The width of a baseline's mark at ratio 1.
constexpr double kBaselineMark = 8.0;

// Asking WhyNoTime keeps the two in step: an entry counts as timed exactly when there is no reason
// to write in place of its spread.
bool HasTime(const model::EntryFigures& figures) { return WhyNoTime(figures).empty(); }

// The mark sits in its own group with its own title, so hovering over it shows the warnings rather
// than the title of the row around it. An entry without warnings adds nothing.
std::string Warnings(const model::EntryFigures& figures, double middle) {
  if (figures.warnings.empty()) {
    return "";
  }
  std::string texts;
  for (const model::Warning& warning : figures.warnings) {
    texts += (texts.empty() ? "" : "\n") + WarningText(warning);
  }
  // The texts are joined first and escaped once, since a warning may hold characters that mean
  // something in markup.
  return Tag("g", {{"class", "warning"}}) + "<title>" + HtmlEscaped(texts) + "</title>" +
         Tag("circle", {{"cx", Coordinate(kMarkX)}, {"cy", Coordinate(middle)}, {"r", "7"}}, "/>") +
         SvgText(kMarkX, middle + 4.0, "warning-mark", "!", "middle") + "</g>";
}

// The box, the whiskers, the median and the best sample of one entry.
std::string Spread(const model::Statistics& perCall, const Axis& axis, double middle) {
  // Maps a time to a horizontal position: on a linear axis from 0 to 10 ns, 2.5 ns falls at 250 +
  // 500 * 0.25 = 375. GroupChart has already stretched the axis over the fastest and slowest
  // sample of each timed entry, so the results stay inside the plot.
  const auto x = [&axis](double value) { return kPlotLeft + kPlotWidth * axis.Fraction(value); };
  const double low = x(perCall.min);
  const double high = x(perCall.max);
  const double boxLeft = x(perCall.lowerQuartile);
  // A box of no width still shows as a stroke.
  const double boxWidth = std::max(x(perCall.upperQuartile) - boxLeft, 1.0);
  const double median = x(perCall.median);
  // SVG paints later elements over earlier ones, so the order matters: the box covers the middle
  // of the whisker, the median lies on the box, and the diamond comes last so that it stays
  // visible when the box starts at the fastest sample.
  std::string svg = SvgLine(low, middle, high, middle, "whisker");
  svg += SvgLine(low, middle - kBoxHalf / 2, low, middle + kBoxHalf / 2, "whisker");
  svg += SvgLine(high, middle - kBoxHalf / 2, high, middle + kBoxHalf / 2, "whisker");
  svg += SvgRect(boxLeft, middle - kBoxHalf, boxWidth, 2 * kBoxHalf, "box");
  svg += SvgLine(median, middle - kBoxHalf, median, middle + kBoxHalf, "median");
  // The best sample is the fastest: a diamond on the whisker's left end.
  svg +=
      Tag("path",
          {{"class", "best"},
           {"d", "M" + Coordinate(low) + " " + Coordinate(middle - 5.0) + " l5 5 l-5 5 l-5 -5 z"}},
          "/>");
  return svg;
}

// The row's hover text carries the exact figures that the drawing only shows by position, or the
// unshortened reason when there is no time.
std::string RowTitle(const model::EntryFigures& figures) {
  const BenchmarkInfo& info = *figures.entry.record;
  const std::string why = WhyNoTime(figures);
  if (!why.empty()) {
    return info.getShort() + ": " + why;
  }
  const model::Statistics& perCall = figures.perCall;
  return info.getShort() + " per call: best " + HumanTime(perCall.min) + ", quartiles " +
         HumanTime(perCall.lowerQuartile) + " to " + HumanTime(perCall.upperQuartile) +
         ", median " + HumanTime(perCall.median) + ", slowest " + HumanTime(perCall.max) + ", " +
         std::to_string(perCall.count) + " samples";
}

// The ratio that an entry's bar shows: 1 for a baseline it is compared with,
// nullopt for no bar at all.
std::optional<double> RatioShown(const model::EntryFigures& figures, bool reference) {
  // A reference baseline gets 1 whatever its own result holds. For the others the stored ratio is
  // passed on unchecked, so callers must handle both a missing value and one that is zero or not
  // finite.
  return reference ? std::optional<double>(1.0) : figures.entry.result->perCallRatio;
}

// The bar from 1 to the ratio on the logarithmic axis, and the ratio written
// beside it; a baseline gets a short mark at 1 and its label.
std::string Ratio(const model::EntryFigures& figures, bool reference, const Axis& axis,
                  double middle) {
  const std::optional<double> ratio = RatioShown(figures, reference);
  if (!ratio) {
    return "";
  }
  const auto x = [&axis](double value) { return kRatioLeft + kRatioWidth * axis.Fraction(value); };
  const double one = x(1.0);
  if (reference) {
    return SvgRect(one - kBaselineMark / 2, middle - 6.0, kBaselineMark, 12.0, "ratio baseline") +
           SvgText(one + kBaselineMark / 2 + 4.0, middle + 4.0, "ratio-label", "baseline");
  }
  // The logarithmic axis has no place for these values, so only text is written: "0" for a finite
  // ratio of 0 or less, "-" for an infinite one or NaN. GroupChart leaves the same values out of
  // the axis's range.
  if (!std::isfinite(*ratio) || *ratio <= 0.0) {
    return SvgText(one + 4.0, middle + 4.0, "ratio-label", std::isfinite(*ratio) ? "0" : "-");
  }
  // On an axis from 0.1 to 10, ratio 1 lies at 860. Ratio 2 ends near 881, so its bar runs 21
  // units to the right and its label starts near 885. Ratio 0.5 ends near 839, so its bar runs
  // from there to 860 and its label starts at 864.
  const double end = x(*ratio);
  const double left = std::min(one, end);
  const double length = std::max(std::fabs(end - one), 1.0);
  // Right of the bar above 1; right of the line at 1 below it, where the row
  // has room.
  return SvgRect(left, middle - 6.0, length, 12.0, "ratio") +
         SvgText(std::max(one, left + length) + 4.0, middle + 4.0, "ratio-label",
                 ThreeDigits(*ratio));
}

// A power of ten as plainly as it reads: "0.01", "1", "100".
std::string DecadeText(double decade) {
  // Rounding to the nearest integer absorbs any error in the logarithm, where truncation could
  // lose a whole decade. For 0.001 the exponent is -3, which gives "0.", two zeros and "1".
  const int exponent = static_cast<int>(std::lround(std::log10(decade)));
  return exponent >= 0 ? "1" + std::string(static_cast<std::size_t>(exponent), '0')
                       : "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + "1";
}

// The decades of the ratio axis, the ends and 1 labelled.
std::string RatioTicks(const Axis& axis, double top, double bottom) {
  std::string svg;
  for (const double tick : axis.ticks) {
    const double x = kRatioLeft + kRatioWidth * axis.Fraction(tick);
    // Exact comparison works here: the tick for exponent 0 is exactly 1, and the ends are compared
    // with the very elements they come from.
    const bool labelled = tick == 1.0 || tick == axis.ticks.front() || tick == axis.ticks.back();
    svg += Tag("g", {{"class", "ratio-tick"}, {"data-value", DecadeText(tick)}}) +
           SvgLine(x, top, x, bottom, tick == 1.0 ? "ratio-one" : "grid minor") +
           (labelled ? SvgText(x, bottom + 15.0, "tick-label", DecadeText(tick), "middle") : "") +
           "</g>\n";
  }
  return svg;
}

}  // namespace

std::string WhyNoTime(const model::EntryFigures& figures) {
  const model::EntryResult& result = *figures.entry.result;
  switch (model::NoTimeOf(result, figures.perCall)) {
    case model::NoTime::None:
      break;
    case model::NoTime::Failed:
      return "failed: " + result.failure;
    case model::NoTime::Skipped:
      return "skipped: the run was interrupted before it finished";
    case model::NoTime::NotRun:
      return "not run";
    case model::NoTime::NoCalls:
      return "no time per call: it makes no calls per sample";
    case model::NoTime::NoSamples:
      return "no time per call: it took no samples";
    case model::NoTime::NotFinite:
      return "no time per call: its figures are not finite";
  }
  return "";
}

// The result holds the caller's own pointers, so a lookup must use the same pointers and not
// copies of the figures. Run order decides which baseline is first.
std::set<const model::EntryFigures*> ReferenceBaselines(
    const std::vector<const model::EntryFigures*>& entries) {
  std::set<const model::EntryFigures*> references;
  std::set<std::string> groupsWithBaseline;
  std::set<std::pair<std::string, std::vector<std::int64_t>>> valuesWithBaseline;
  for (const model::EntryFigures* figures : entries) {
    if (figures->entry.kind != model::EntryKind::Baseline) {
      continue;
    }
    const BenchmarkInfo& info = *figures->entry.record;
    const std::vector<std::int64_t>& values = info.getArguments();
    // Both insertions happen before the test, because an insertion placed inside the || would be
    // skipped for a group's first baseline and its values would go unrecorded. With baselines at
    // 16, 16 and 64 in one group, the first and third are references and the second is not.
    const bool firstOfGroup = groupsWithBaseline.insert(info.getGroupName()).second;
    const bool firstOfValue =
        !values.empty() && valuesWithBaseline.emplace(info.getGroupName(), values).second;
    if (firstOfGroup || firstOfValue) {
      references.insert(figures);
    }
  }
  return references;
}

// Works in two passes: the first finds the ranges of both axes, the second draws the rows, since
// no row can be placed until the shared axes are known. Each entry's record and result are
// dereferenced, so they must not be null.
std::string GroupChart(const std::vector<const model::EntryFigures*>& entries) {
  const std::string group = entries.empty() ? "" : entries.front()->entry.record->getGroupName();
  const std::set<const model::EntryFigures*> references = ReferenceBaselines(entries);
  // Starting from an inverted range lets the first timed entry set both ends, and leaves low above
  // high when no entry has a time.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  // The ratio axis always holds 1, where the baselines sit.
  double lowestRatio = 1.0;
  double highestRatio = 1.0;
  bool ratios = false;
  for (const model::EntryFigures* figures : entries) {
    if (HasTime(*figures)) {
      low = std::min(low, figures->perCall.min);
      high = std::max(high, figures->perCall.max);
    }
    const std::optional<double> ratio = RatioShown(*figures, references.count(figures) != 0);
    ratios = ratios || ratio.has_value();
    // DecadeAxis takes logarithms of both ends, so a ratio that is zero, negative or not finite
    // must not reach it.
    if (ratio && std::isfinite(*ratio) && *ratio > 0.0) {
      lowestRatio = std::min(lowestRatio, *ratio);
      highestRatio = std::max(highestRatio, *ratio);
    }
  }
  const bool drawn = low <= high;
  // Without a timed entry the default axis merely fills the variable: neither the ticks nor
  // Spread, which runs for timed entries alone, will use it.
  const Axis axis = drawn ? TimeAxis(low, high) : Axis{};
  const Axis ratioAxis = DecadeAxis(lowestRatio, highestRatio);
  const char* axisName = !drawn ? "none" : axis.logarithmic ? "logarithmic" : "linear";
  // Three entries put the bottom at 30 + 3 * 26 = 108, and the picture ends 30 units lower to
  // leave room for the tick labels.
  const double bottom = kTop + kRowHeight * static_cast<double>(entries.size());

  std::string svg = SvgOpen({{"class", "chart group-chart"}, {"data-axis", axisName}}, kWidth,
                            bottom + kBelowAxis, group + ": time per call of each entry");
  if (drawn) {
    svg += SvgText(kPlotLeft, 16.0, "axis-name",
                   std::string("time per call, ") + axisName + " axis from " +
                       HumanTime(axis.from) + " to " + HumanTime(axis.to));
    svg += HorizontalTicks(axis, kPlotLeft, kPlotWidth, kTop - 6.0, bottom, &HumanTime);
  } else {
    svg += SvgText(kPlotLeft, 16.0, "axis-name", "no entry of this group has a time per call");
  }
  if (ratios) {
    svg += SvgText(kRatioLeft, 16.0, "axis-name", "ratio per call to the baseline, log axis");
    svg += RatioTicks(ratioAxis, kTop - 6.0, bottom);
  }
  // The first row is centred at 43 and each later one 26 units lower.
  double middle = kTop + kRowHeight / 2;
  for (const model::EntryFigures* figures : entries) {
    const BenchmarkInfo& info = *figures->entry.record;
    svg += Tag("g", {{"class", "row"},
                     {"data-entry", info.getShort()},
                     {"data-state", HasTime(*figures) ? "timed" : "untimed"}}) +
           "<title>" + HtmlEscaped(RowTitle(*figures)) + "</title>";
    svg += Warnings(*figures, middle);
    svg += SvgText(kNameLeft, middle + 4.0, "name", Shortened(info.getTestName(), kNameCharacters));
    if (HasTime(*figures)) {
      svg += Spread(figures->perCall, axis, middle);
    } else {
      // The reason is cut to fit the row; RowTitle gives it in full on hover.
      svg += SvgText(kPlotLeft + 4.0, middle + 4.0, "outcome", Shortened(WhyNoTime(*figures), 80));
    }
    if (ratios) {
      svg += Ratio(*figures, references.count(figures) != 0, ratioAxis, middle);
    }
    svg += "</g>\n";
    middle += kRowHeight;
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
