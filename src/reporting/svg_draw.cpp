// SVG elements and axes, written as text.
#include "reporting/svg_draw.h"

#include "reporting/html_text.h"
#include "reporting/json_text.h"
#include "reporting/number_text.h"

namespace zorvik {
namespace report {

// Builds SVG as plain strings: each function returns a fragment, the caller joins the fragments in
// paint order, and nothing is kept between calls. Elements are opened by Tag, which escapes
// attribute values, while SvgText and SvgOpen escape the text inside the element. The tick
// functions turn an axis's fractions into coordinates and build their lines and labels from the
// same helpers.
std::string Coordinate(double value) { return model::FixedText(value, 1); }

std::string Tag(const char* name, const Attributes& attributes, const char* end) {
  std::string tag = std::string("<") + name;
  for (const Attribute& attribute : attributes) {
    // The name goes in as it stands, so it has to be a valid attribute name already; the value
    // alone is escaped.
    tag += std::string(" ") + attribute.name + "=\"" + HtmlEscaped(attribute.value) + "\"";
  }
  return tag + end;
}

std::string SvgOpen(Attributes attributes, double width, double height, const std::string& title) {
  // The size is given as a view box alone, "0 0 1000.0 340.0" for 1000 by 340. The list was passed
  // by value, so the caller's own stays as it was.
  attributes.push_back({"viewBox", "0 0 " + Coordinate(width) + " " + Coordinate(height)});
  attributes.push_back({"role", "img"});
  return Tag("svg", attributes) + "<title>" + HtmlEscaped(title) + "</title>\n";
}

std::string SvgText(double x, double y, const char* classes, const std::string& text,
                    const char* anchor) {
  Attributes attributes = {{"class", classes}, {"x", Coordinate(x)}, {"y", Coordinate(y)}};
  // Compared as a std::string because == on two char pointers would compare addresses. "start" is
  // SVG's default and is left out.
  if (std::string(anchor) != "start") {
    attributes.push_back({"text-anchor", anchor});
  }
  return Tag("text", attributes) + HtmlEscaped(text) + "</text>";
}

std::string SvgLine(double x1, double y1, double x2, double y2, const char* classes) {
  return Tag("line",
             {{"class", classes},
              {"x1", Coordinate(x1)},
              {"y1", Coordinate(y1)},
              {"x2", Coordinate(x2)},
              {"y2", Coordinate(y2)}},
             "/>");
}

std::string SvgRect(double x, double y, double width, double height, const char* classes) {
  return Tag("rect",
             {{"class", classes},
              {"x", Coordinate(x)},
              {"y", Coordinate(y)},
              {"width", Coordinate(width)},
              {"height", Coordinate(height)}},
             "/>");
}

std::string HorizontalTicks(const Axis& axis, double left, double width, double top, double bottom,
                            TickLabel label) {
  std::string svg;
  // Minor lines come first because SVG paints in document order, which puts the labelled ticks'
  // lines on top.
  for (const double tick : axis.minorTicks) {
    const double x = left + width * axis.Fraction(tick);
    svg += SvgLine(x, top, x, bottom, "grid minor") + "\n";
  }
  for (const double tick : axis.ticks) {
    // With left 90 and width 860, a fraction of 0.5 lands at 520.
    const double x = left + width * axis.Fraction(tick);
    svg += Tag("g", {{"class", "tick x-tick"}, {"data-value", JsonNumber(tick)}}) +
           SvgLine(x, top, x, bottom, "grid") +
           SvgText(x, bottom + 15.0, "tick-label", label(tick), "middle") + "</g>\n";
  }
  return svg;
}

std::string VerticalTicks(const Axis& axis, double bottom, double height, double left, double right,
                          TickLabel label) {
  std::string svg;
  for (const double tick : axis.minorTicks) {
    // SVG's y grows downwards, so the fraction is subtracted: bottom 290, height 250 and fraction
    // 0.5 give 165.
    const double y = bottom - height * axis.Fraction(tick);
    svg += SvgLine(left, y, right, y, "grid minor") + "\n";
  }
  for (const double tick : axis.ticks) {
    const double y = bottom - height * axis.Fraction(tick);
    // Tag writes the start tag alone, hence the closing </g> by hand below. The label ends 6 units
    // left of the plot, and its baseline sits 4 units below the line so that the text looks
    // centred on it.
    svg += Tag("g", {{"class", "tick y-tick"}, {"data-value", JsonNumber(tick)}}) +
           SvgLine(left, y, right, y, "grid") +
           SvgText(left - 6.0, y + 4.0, "tick-label", label(tick), "end") + "</g>\n";
  }
  return svg;
}

}  // namespace report
}  // namespace zorvik
