// The chart of a group's counted entries: a bar of instructions per call
// each, and with the cache simulation one of estimated cycles under it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/instruction_figures.h"
#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/svg_axis.h"
#include "reporting/svg_chart.h"
#include "reporting/svg_draw.h"

namespace zorvik {
namespace report {

namespace {

// Draws one row per entry, with a bar for instructions per call and, where the cache simulation
// supplied them, a second for estimated cycles. The first pass over the entries takes the largest
// figure of either kind, from which CountAxis builds the one axis that both kinds share, so their
// bars can be compared directly. The second pass draws the bars through Bar, or a reason for an
// entry without counts.
constexpr double kWidth = 1000.0;
constexpr double kNameLeft = 22.0;
constexpr std::size_t kNameCharacters = 30;
constexpr double kPlotLeft = 250.0;
constexpr double kPlotWidth = 600.0;
constexpr double kTop = 30.0;
constexpr double kRowHeight = 30.0;
constexpr double kBarHeight = 9.0;
constexpr double kBelowAxis = 30.0;

// A linear axis from 0 to a multiple of 1, 2 or 5 times a power of ten at or
// above `high`, with at most 6 steps: counts are compared from zero.
Axis CountAxis(double high) {
  Axis axis;
  // With nothing to scale to, the axis keeps its default ends of 0 and 1, which these ticks match;
  // the logarithm below needs a finite value above 0.
  if (!(high > 0.0) || !std::isfinite(high)) {
    axis.ticks = {0.0, 1.0};
    return axis;
  }
  // The step starts at the power of ten at or below a sixth of the maximum and grows until 6 steps
  // suffice. For 1234 it starts at 100; 100 and 200 would need more than 6 steps, 500 does not, so
  // the axis ends at 1500 with ticks at 0, 500, 1000 and 1500.
  double step = std::pow(10.0, std::floor(std::log10(high / 6.0)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (high / (step * factor) <= 6.0) {
      step *= factor;
      break;
    }
  }
  axis.to = step * std::ceil(high / step);
  // The half step of slack lets in the tick at the axis's end and keeps out the one after it.
  for (int index = 0; index * step <= axis.to + step / 2; ++index) {
    axis.ticks.push_back(index * step);
  }
  return axis;
}

// A tiny count still shows as a bar one unit wide. The longest bar ends at 850 at most, which
// leaves the rest of the width for its value.
std::string Bar(double value, const Axis& axis, double top, const char* classes) {
  return SvgRect(kPlotLeft, top, std::max(kPlotWidth * axis.Fraction(value), 1.0), kBarHeight,
                 classes) +
         SvgText(kPlotLeft + kPlotWidth * axis.Fraction(value) + 6.0, top + kBarHeight - 1.0,
                 "value", ThreeDigits(value));
}

}  // namespace

std::string CountChart(const std::vector<const model::EntryFigures*>& entries) {
  const std::string group = entries.empty() ? "" : entries.front()->entry.record->getGroupName();
  double high = 0.0;
  bool cycles = false;
  for (const model::EntryFigures* figures : entries) {
    if (const auto counts = model::InstructionsOf(*figures->entry.result)) {
      high = std::max(high, counts->perCall);
      if (counts->cache) {
        // One entry with cache figures is enough to change the chart's title and heading; entries
        // without them still get their single bar.
        cycles = true;
        high = std::max(high, counts->cache->estimatedCycles);
      }
    }
  }
  const Axis axis = CountAxis(high);
  const double bottom = kTop + kRowHeight * static_cast<double>(entries.size());
  std::string svg =
      SvgOpen({{"class", "chart count-chart"}}, kWidth, bottom + kBelowAxis,
              group + (cycles ? ": instructions and estimated cycles per call of each entry"
                              : ": instructions per call of each entry"));
  svg += SvgText(kPlotLeft, 16.0, "axis-name",
                 cycles ? "instructions per call (dark) and estimated cycles per call (light), "
                          "linear axis from 0"
                        : "instructions per call, linear axis from 0");
  svg += HorizontalTicks(axis, kPlotLeft, kPlotWidth, kTop - 6.0, bottom, &CountText);
  double top = kTop + 3.0;
  for (const model::EntryFigures* figures : entries) {
    const BenchmarkInfo& info = *figures->entry.record;
    const auto counts = model::InstructionsOf(*figures->entry.result);
    svg += Tag("g", {{"class", "row"},
                     {"data-entry", info.getShort()},
                     {"data-state", counts ? "counted" : "uncounted"}});
    svg += SvgText(kNameLeft, top + kBarHeight + 2.0, "name",
                   Shortened(info.getTestName(), kNameCharacters));
    if (counts) {
      svg += "<title>" +
             HtmlEscaped(info.getShort() + ": " + ThreeDigits(counts->perCall) +
                         " instructions per call" +
                         (counts->cache ? ", " + ThreeDigits(counts->cache->estimatedCycles) +
                                              " estimated cycles per call"
                                        : "")) +
             "</title>";
      svg += Bar(counts->perCall, axis, top, "count");
      if (counts->cache) {
        // The second bar starts 2 units below the first, so the pair takes 20 of the row's 30
        // units.
        svg += Bar(counts->cache->estimatedCycles, axis, top + kBarHeight + 2.0, "count cycles");
      }
    } else {
      // An entry may have a time and still lack counts; WhyNoTime is then empty and the row says
      // "not counted".
      svg += SvgText(
          kPlotLeft + 4.0, top + kBarHeight + 2.0, "outcome",
          Shortened(WhyNoTime(*figures).empty() ? std::string("not counted") : WhyNoTime(*figures),
                    80));
    }
    svg += "</g>\n";
    top += kRowHeight;
  }
  return svg + "</svg>\n";
}

}  // namespace report
}  // namespace zorvik
