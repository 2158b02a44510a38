// The chart of a comparison with an earlier run: each entry's change of median.
#include <algorithm>
#include <cmath>

#include "reporting/comparison_table.h"
#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/svg_chart.h"
#include "reporting/svg_draw.h"

namespace zorvik {
namespace report {

namespace {

// Draws one row per compared entry, with a bar that leaves a central line to the left when the
// median fell and to the right when it rose. A first pass over the entries finds the largest
// logarithmic change, which sets one scale for the whole chart; the second pass draws the rows
// with it. Bar lengths come from LogRatio, while the written percentages and the direction come
// from Change. An entry whose ratio has no finite logarithm keeps its row, p-value and verdict but
// gets no bar.
constexpr double kWidth = 1000.0;
constexpr double kNameLeft = 10.0;
constexpr std::size_t kNameCharacters = 44;
// Bars reach at most from 390 to 730, which leaves 80 units for the percentage to the right of the
// longest bar before the p-values begin.
constexpr double kZero = 560.0;
constexpr double kHalfWidth = 170.0;
constexpr double kVerdictLeft = 810.0;
constexpr double kTop = 30.0;
constexpr double kRowHeight = 26.0;
// The bars' scale reaches at least a change by this factor either way, so that
// noise stays small.
constexpr double kLeastFactor = 1.05;

// The change as a share of the earlier median: 1.2 ns before and 1.5 ns now give 0.25. An earlier
// median of 0 gives no finite share, and the row's title then shows "-".
double Change(const ComparedEntry& entry) {
  return entry.afterMedianNs / entry.beforeMedianNs - 1.0;
}

// The bar's length in the axis's unit: the logarithm of the ratio of medians,
// so that a change to half and one to double are as long; NaN when there is
// no ratio to take.
double LogRatio(const ComparedEntry& entry) {
  const double ratio = entry.afterMedianNs / entry.beforeMedianNs;
  return std::isfinite(ratio) && ratio > 0.0 ? std::log(ratio) : std::nan("");
}

std::string SignedPercent(double share) { return (share > 0.0 ? "+" : "") + Percent(share); }

}  // namespace

std::string ComparisonChart(const std::vector<ComparedEntry>& entries) {
  // Starting above 0 also keeps the later divisions by the scale valid when nothing changed. If
  // the largest change is 1 % slower, its bar is about 35 units long instead of the full 170.
  double scale = std::log(kLeastFactor);
  for (const ComparedEntry& entry : entries) {
    if (std::isfinite(LogRatio(entry))) {
      scale = std::max(scale, std::fabs(LogRatio(entry)));
    }
  }
  const double bottom = kTop + kRowHeight * static_cast<double>(entries.size());
  std::string svg = SvgOpen({{"class", "chart comparison-chart"}, {"data-axis", "logarithmic"}},
                            kWidth, bottom + 30.0, "change of each entry's median time per call");
  svg += SvgText(kZero, 16.0, "axis-name",
                 "change of the median time per call, log axis of now / before", "middle");
  svg += SvgText(kVerdictLeft, 16.0, "axis-name", "p-value, verdict");
  svg += SvgLine(kZero, kTop - 6.0, kZero, bottom, "grid") + "\n";
  // The two outer ticks are equally far from the centre but read differently: when the largest
  // change is a doubling, they say a fall of 50 % and a rise of 100 %.
  for (const double logRatio : {-scale, scale}) {
    const double x = kZero + kHalfWidth * logRatio / scale;
    svg +=
        Tag("g", {{"class", "change-tick"}, {"data-ratio", ThreeDigits(std::exp(logRatio))}}) +
        SvgLine(x, kTop - 6.0, x, bottom, "grid minor") +
        SvgText(x, bottom + 15.0, "tick-label", SignedPercent(std::exp(logRatio) - 1.0), "middle") +
        "</g>\n";
  }
  svg += SvgText(kZero, bottom + 15.0, "tick-label", "no change", "middle") + "\n";
  double middle = kTop + kRowHeight / 2;
  for (const ComparedEntry& entry : entries) {
    const double change = Change(entry);
    svg += Tag("g", {{"class", "row"}, {"data-entry", entry.name}}) + "<title>" +
           HtmlEscaped(entry.name + ": median " + HumanTime(entry.beforeMedianNs) + " before, " +
                       HumanTime(entry.afterMedianNs) + " now (" +
                       (std::isfinite(change) ? SignedPercent(change) : "-") + "), p " +
                       PValueText(entry.pValue) + ": " + entry.verdict) +
           "</title>";
    svg += SvgText(kNameLeft, middle + 4.0, "name", Shortened(entry.name, kNameCharacters));
    if (std::isfinite(LogRatio(entry))) {
      const double length = kHalfWidth * std::fabs(LogRatio(entry)) / scale;
      // A rectangle is placed by its left edge, so a bar for a faster entry starts its own length
      // before the centre line and ends on it.
      const double left = change < 0.0 ? kZero - length : kZero;
      svg += SvgRect(left, middle - 7.0, std::max(length, 1.0), 14.0,
                     change < 0.0 ? "change faster" : "change slower");
      svg += change < 0.0
                 ? SvgText(left - 4.0, middle + 4.0, "ratio-label", SignedPercent(change), "end")
                 : SvgText(left + length + 4.0, middle + 4.0, "ratio-label", SignedPercent(change));
    } else {
      svg += SvgText(kZero + 4.0, middle + 4.0, "outcome", "no change to show");
    }
    svg += SvgText(kVerdictLeft, middle + 4.0, "p-value", PValueText(entry.pValue));
    svg += SvgText(kVerdictLeft + 50.0, middle + 4.0, "verdict", Shortened(entry.verdict, 22));
    svg += "</g>\n";
    middle += kRowHeight;
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
