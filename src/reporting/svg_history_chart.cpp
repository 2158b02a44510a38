// The chart of an entry's history: its figure run after run, with the change
// points among them marked.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/json_text.h"
#include "reporting/svg_axis.h"
#include "reporting/svg_chart.h"
#include "reporting/svg_draw.h"

namespace zorvik {
namespace report {

namespace {

// Draws an entry's time per call, one slot per run from oldest to newest, with its interval as a
// band and its change points as bars. The vertical range is taken first from the runs with a
// finite median, because the axis and all y positions follow from it. Layers are then added from
// back to front: ticks, band, segment levels, median line, change bars and points. A run without a
// finite median keeps its slot on x but gets no mark of its own in the band, line or points.
constexpr double kWidth = 1000.0;
constexpr double kHeight = 320.0;
constexpr double kPlotLeft = 90.0;
constexpr double kPlotWidth = 860.0;
constexpr double kTop = 44.0;
constexpr double kPlotHeight = 220.0;
// 44 + 220 = 264; the commits' labels stand at 279 and the axis name at 304, within the height of
// 320.
constexpr double kBottom = kTop + kPlotHeight;
// Commits named along x: at most this many, evenly spaced.
constexpr std::size_t kCommitLabels = 10;
// A commit's name is cut to this many characters under the axis; a point's
// <title> names it whole.
constexpr std::size_t kCommitCharacters = 10;

// The figure's own value where its interval's end is missing.
double Finite(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// The plus sign is added here for an increase; zero gets none.
std::string SignedPercent(double change) { return (change > 0.0 ? "+" : "") + Percent(change); }

}  // namespace

std::string HistoryChart(const EntryHistory& history) {
  const std::vector<HistoryFigure>& figures = history.figures;
  std::string svg = SvgOpen({{"class", "chart history-chart"}, {"data-entry", history.name}},
                            kWidth, kHeight, history.name + ": time per call, run after run");
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const HistoryFigure& figure : figures) {
    if (std::isfinite(figure.median)) {
      // The interval's ends set the range, not the medians, so that the band fits the plot. A
      // missing end falls back to the median.
      low = std::min(low, Finite(figure.lower, figure.median));
      high = std::max(high, Finite(figure.upper, figure.median));
    }
  }
  // The range is still inverted when no run had a finite median, which also covers an empty
  // history; below this line figures has at least one element.
  if (low > high) {
    return svg + SvgText(kPlotLeft, kTop, "outcome", "no run with a figure to draw") + "</svg>\n";
  }
  // An interval's lower end may lie below 0, where no time can be, and must not pull the axis down
  // with it.
  const Axis axis = TimeAxis(std::max(low, 0.0), high);
  const auto count = static_cast<double>(figures.size());
  // Each run sits in the middle of its slot. With 4 runs a slot is 215 wide, so run 0 is at 197.5
  // and run 3 at 842.5; count is not 0 here.
  const auto x = [count](std::size_t i) {
    return kPlotLeft + kPlotWidth * (static_cast<double>(i) + 0.5) / count;
  };
  const auto y = [&axis](double time) { return kBottom - kPlotHeight * axis.Fraction(time); };

  svg += SvgText(kPlotLeft, 16.0, "axis-name", "time per call, median and 95 % interval");
  svg += VerticalTicks(axis, kBottom, kPlotHeight, kPlotLeft, kPlotLeft + kPlotWidth, &HumanTime);
  // Rounded up so that the labels stay within the limit: 25 runs give (25 + 9) / 10 = 3 and labels
  // at runs 0, 3, ..., 24, nine in all. A step of 0 would keep the loop below from advancing.
  const std::size_t every =
      std::max<std::size_t>(1, (figures.size() + kCommitLabels - 1) / kCommitLabels);
  for (std::size_t i = 0; i < figures.size(); i += every) {
    // The attribute keeps the whole commit, since the label under the axis is cut.
    svg += Tag("g", {{"class", "tick x-tick"}, {"data-commit", figures[i].commit}}) +
           SvgLine(x(i), kTop, x(i), kBottom, "grid") +
           SvgText(x(i), kBottom + 15.0, "tick-label",
                   Shortened(figures[i].commit, kCommitCharacters), "middle") +
           "</g>\n";
  }
  svg += SvgText(kPlotLeft + kPlotWidth / 2, kBottom + 40.0, "axis-name",
                 "commit, oldest run on the left", "middle");

  // The interval as one band: along the upper ends, back along the lower.
  std::string band;
  std::string line;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (std::isfinite(figures[i].median)) {
      // The separator depends on what is written so far, not on i, because the first runs may be
      // skipped.
      band += (band.empty() ? "" : " ") + Coordinate(x(i)) + "," +
              Coordinate(y(Finite(figures[i].upper, figures[i].median)));
      line += (line.empty() ? "" : " ") + Coordinate(x(i)) + "," + Coordinate(y(figures[i].median));
    }
  }
  // The index is unsigned, so it is tested before it is decremented: the body sees size - 1 down
  // to 0 and the loop ends there.
  for (std::size_t i = figures.size(); i-- > 0;) {
    if (std::isfinite(figures[i].median)) {
      // The first pass wrote at least one point, so a leading space is always right here.
      band +=
          " " + Coordinate(x(i)) + "," + Coordinate(y(Finite(figures[i].lower, figures[i].median)));
    }
  }
  svg += Tag("polygon", {{"class", "interval"}, {"points", band}}, "/>") + "\n";

  // Each segment's level, from the run after one change to the next.
  std::size_t start = 0;
  // One turn more than there are changes, for the segment after the last one. With 10 runs and a
  // change at index 4, runs 0 to 3 get its before level and runs 4 to 9 its after level. The
  // changes have to be in ascending order of index.
  for (std::size_t c = 0; c <= history.changes.size(); ++c) {
    const bool last = c == history.changes.size();
    const std::size_t end = last ? figures.size() : history.changes[c].index;
    // Without changes there is no level to show; NaN makes the test below skip the line.
    const double level =
        last ? (c == 0 ? std::nan("") : history.changes[c - 1].after) : history.changes[c].before;
    // An empty segment is skipped, which also keeps end - 1 from wrapping around at 0.
    if (std::isfinite(level) && end > start) {
      // The 4 units at either side give a segment of a single run a visible line, 8 units long.
      svg += SvgLine(x(start) - 4.0, y(level), x(end - 1) + 4.0, y(level), "level") + "\n";
    }
    start = end;
  }
  svg += Tag("polyline", {{"class", "series"}, {"points", line}}, "/>") + "\n";

  for (const model::ChangePoint& change : history.changes) {
    // A change lies between two runs, and figures is read below at index - 1 and at index.
    if (change.index == 0 || change.index >= figures.size()) {
      continue;
    }
    // Halfway between the last run before and the first run after: with 4 runs and index 2,
    // between 412.5 and 627.5 at 520.
    const double at = (x(change.index - 1) + x(change.index)) / 2;
    const std::string& commit = figures[change.index].commit;
    const std::string text =
        SignedPercent(change.change) + " at " + Shortened(commit, kCommitCharacters);
    // The figure is a time, so a rise means slower.
    svg += Tag("g", {{"class", change.change > 0.0 ? "change-point slower" : "change-point faster"},
                     {"data-commit", commit},
                     {"data-change", JsonNumber(change.change)}}) +
           "<title>" +
           HtmlEscaped(SignedPercent(change.change) + " (" + SignedPercent(change.changeLower) +
                       " to " + SignedPercent(change.changeUpper) + ") from commit " + commit +
                       " on, after " + figures[change.index - 1].commit + ": " +
                       HumanTime(change.before) + " to " + HumanTime(change.after) + ", p " +
                       ThreeDigits(change.pValue)) +
           "</title>" + SvgRect(at - 2.0, kTop, 4.0, kPlotHeight, "change-bar") +
           SvgText(at, kTop - 6.0, "change-label", text, "middle") + "</g>\n";
  }
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const HistoryFigure& figure = figures[i];
    // The same test as for the line, so each of its vertices gets a circle.
    if (!std::isfinite(figure.median)) {
      continue;
    }
    svg += Tag("circle", {{"class", "point"},
                          {"cx", Coordinate(x(i))},
                          {"cy", Coordinate(y(figure.median))},
                          {"r", "3.5"},
                          {"data-commit", figure.commit}}) +
           "<title>" +
           HtmlEscaped("commit " + figure.commit + ", run " + std::to_string(figure.run) + " (" +
                       figure.time + "): " + HumanTime(figure.median) + ", interval " +
                       HumanTime(Finite(figure.lower, figure.median)) + " to " +
                       HumanTime(Finite(figure.upper, figure.median))) +
           "</title></circle>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
