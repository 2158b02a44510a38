// The chart of a group's entries: their samples' spread and their ratio to the
// baseline.
#include "reporting/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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
// From left to right: the warning mark centred at 9, the name from 22, the plot from 250 to 750
// and the ratio bars from 790 to 930. The last 70 units of the width are left for the text after a
// bar.
constexpr double kMarkX = 9.0;
constexpr double kNameLeft = 22.0;
constexpr std::size_t kNameCharacters = 30;
constexpr double kPlotLeft = 250.0;
constexpr double kPlotWidth = 500.0;
constexpr double kRatioLeft = 790.0;
constexpr double kRatioWidth = 140.0;
// Room above the rows for the column headings, whose baseline is at 16.
constexpr double kTop = 30.0;
constexpr double kRowHeight = 26.0;
// The box is 16 high in a row of 26, which leaves 5 free above and below it.
constexpr double kBoxHalf = 8.0;
constexpr double kBelowAxis = 30.0;

// Asks WhyNoTime, so a row is drawn without a spread exactly when there is a reason to write in
// its place.
bool HasTime(const model::EntryFigures& figures) { return WhyNoTime(figures).empty(); }

// Wraps the mark in a group with a <title> of its own, which holds the warnings one to a line,
// apart from the row's title.
std::string Warnings(const model::EntryFigures& figures, double middle) {
  if (figures.warnings.empty()) {
    return "";
  }
  std::string texts;
  for (const model::Warning& warning : figures.warnings) {
    texts += (texts.empty() ? "" : "\n") + WarningText(warning);
  }
  // With a radius of 7 around 9 the circle ends at 16, short of the name at 22. The 4 added to the
  // text's y lowers its baseline so that it looks centred on the row.
  return Tag("g", {{"class", "warning"}}) + "<title>" + HtmlEscaped(texts) + "</title>" +
         Tag("circle", {{"cx", Coordinate(kMarkX)}, {"cy", Coordinate(middle)}, {"r", "7"}}, "/>") +
         SvgText(kMarkX, middle + 4.0, "warning-mark", "!", "middle") + "</g>";
}

// The box, the whiskers, the median and the best sample of one entry.
std::string Spread(const model::Statistics& perCall, const Axis& axis, double middle) {
  // Maps a time to user units: the axis's start falls at 250, its midpoint at 500 and its end at
  // 750.
  const auto x = [&axis](double value) { return kPlotLeft + kPlotWidth * axis.Fraction(value); };
  // The axis spans the group's fastest to slowest sample, so both ends of the whisker lie within
  // the plot.
  const double low = x(perCall.min);
  const double high = x(perCall.max);
  const double boxLeft = x(perCall.lowerQuartile);
  // A box of no width still shows as a stroke.
  const double boxWidth = std::max(x(perCall.upperQuartile) - boxLeft, 1.0);
  const double median = x(perCall.median);
  // SVG paints later elements over earlier ones, so the order matters: the box covers the whisker,
  // the median crosses the box and the diamond comes last.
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

// Returns plain text; GroupChart escapes it when it writes the title.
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

// The baseline is drawn as 1 even if it has no ratio stored. `largest` must be above 0, which
// GroupChart checks before the call.
std::string Ratio(const model::EntryFigures& figures, bool reference, double largest,
                  double middle) {
  const std::optional<double> ratio = figures.entry.result->perCallRatio;
  const double value = reference ? 1.0 : ratio.value_or(std::nan(""));
  // An entry without a ratio gets no mark at all, while one whose ratio is not finite gets "-"
  // below.
  if (!ratio && !reference) {
    return "";
  }
  if (!std::isfinite(value)) {
    return SvgText(kRatioLeft, middle + 4.0, "ratio-label", "-");
  }
  // The largest ratio fills the 140 units: with a largest of 4, a ratio of 2 gives a bar of 70.
  const double length = kRatioWidth * value / largest;
  return SvgRect(kRatioLeft, middle - 6.0, length, 12.0, reference ? "ratio baseline" : "ratio") +
         SvgText(kRatioLeft + length + 4.0, middle + 4.0, "ratio-label",
                 reference ? "baseline" : ThreeDigits(value));
}

}  // namespace

std::string WhyNoTime(const model::EntryFigures& figures) {
  const model::EntryResult& result = *figures.entry.result;
  // Each case but None returns a text that is not empty, and HasTime depends on that. The prefix
  // "failed: " keeps this true when the failure itself has no text.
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

// Goes over the entries twice: first to find the range of times, the baseline and the largest
// ratio, then to draw the rows, since each row needs the scales of the whole group.
std::string GroupChart(const std::vector<const model::EntryFigures*>& entries) {
  const std::string group = entries.empty() ? "" : entries.front()->entry.record->getGroupName();
  // The range starts inside out, so the first timed entry sets both ends. If none has a time, low
  // stays above high and `drawn` is false.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  double largestRatio = 0.0;
  const model::EntryFigures* reference = nullptr;
  for (const model::EntryFigures* figures : entries) {
    // An entry without a time must not widen the range, as its figures may not even be finite.
    if (HasTime(*figures)) {
      low = std::min(low, figures->perCall.min);
      high = std::max(high, figures->perCall.max);
    }
    // Only the first baseline becomes the reference. Its bar has the value 1, so the scale must
    // reach at least that, even when every other ratio is smaller.
    if (figures->entry.kind == model::EntryKind::Baseline && reference == nullptr) {
      reference = figures;
      largestRatio = std::max(largestRatio, 1.0);
    }
    const std::optional<double> ratio = figures->entry.result->perCallRatio;
    // An infinite ratio would shrink every other bar to nothing.
    if (ratio && std::isfinite(*ratio)) {
      largestRatio = std::max(largestRatio, *ratio);
    }
  }
  const bool drawn = low <= high;
  // The default axis has no ticks and is only a placeholder: with nothing drawn, no row reaches
  // Spread.
  const Axis axis = drawn ? TimeAxis(low, high) : Axis{};
  const char* axisName = !drawn ? "none" : axis.logarithmic ? "logarithmic" : "linear";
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
  // Stays 0 when the group has neither a baseline nor a positive finite ratio; the ratio column is
  // then left out here and in the rows.
  if (largestRatio > 0.0) {
    svg += SvgText(kRatioLeft, 16.0, "axis-name", "ratio per call to the baseline");
    if (reference != nullptr) {
      // Where a ratio of 1 ends on the bars' scale: 825 when the largest is 4. The baseline's own
      // bar ends on this line.
      const double one = kRatioLeft + kRatioWidth / largestRatio;
      svg += SvgLine(one, kTop - 6.0, one, bottom, "ratio-one") + "\n";
    }
  }
  double middle = kTop + kRowHeight / 2;
  for (const model::EntryFigures* figures : entries) {
    const BenchmarkInfo& info = *figures->entry.record;
    svg += Tag("g", {{"class", "row"},
                     {"data-entry", info.getShort()},
                     {"data-state", HasTime(*figures) ? "timed" : "untimed"}}) +
           "<title>" + HtmlEscaped(RowTitle(*figures)) + "</title>";
    svg += Warnings(*figures, middle);
    // The name and the reason below may be shortened to fit, but the row's title has both in full.
    svg += SvgText(kNameLeft, middle + 4.0, "name", Shortened(info.getTestName(), kNameCharacters));
    if (HasTime(*figures)) {
      svg += Spread(figures->perCall, axis, middle);
    } else {
      svg += SvgText(kPlotLeft + 4.0, middle + 4.0, "outcome", Shortened(WhyNoTime(*figures), 80));
    }
    if (largestRatio > 0.0) {
      // Compares addresses, so a second baseline in the group shows its own ratio, not the word
      // "baseline".
      svg += Ratio(*figures, figures == reference, largestRatio, middle);
    }
    svg += "</g>\n";
    middle += kRowHeight;
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
