// The pieces of SVG that the page's charts are made of.
#ifndef ZORVIK_SRC_REPORTING_SVG_DRAW_H
#define ZORVIK_SRC_REPORTING_SVG_DRAW_H

#include <string>
#include <vector>

#include "reporting/svg_axis.h"

namespace zorvik {
namespace report {

// A coordinate in user units with one decimal, whatever the locale.
[[nodiscard]] std::string Coordinate(double value);

struct Attribute {
  const char* name;
  std::string value;  // the text itself: the tag escapes it
};
using Attributes = std::vector<Attribute>;

// The start tag <name a="v" ...>, its values escaped; `end` is "/>" for an
// SVG element without content.
[[nodiscard]] std::string Tag(const char* name, const Attributes& attributes,
                              const char* end = ">");

// An <svg> that scales to the page's width: the attributes given, its view
// box and, as its first child, the <title> that names it; close it with
// "</svg>".
[[nodiscard]] std::string SvgOpen(Attributes attributes, double width, double height,
                                  const std::string& title);

// A <text> at (x, y), `text` escaped here; anchor is "start", "middle" or "end".
[[nodiscard]] std::string SvgText(double x, double y, const char* classes, const std::string& text,
                                  const char* anchor = "start");

[[nodiscard]] std::string SvgLine(double x1, double y1, double x2, double y2, const char* classes);

[[nodiscard]] std::string SvgRect(double x, double y, double width, double height,
                                  const char* classes);

// How a tick's value reads.
using TickLabel = std::string (*)(double value);

// The axis along x, from `left` over `width`: for each tick a grid line from
// `top` to `bottom` and its label under `bottom`, in a <g class="tick x-tick">
// that carries the value as data-value; a fainter line for each minor tick.
[[nodiscard]] std::string HorizontalTicks(const Axis& axis, double left, double width, double top,
                                          double bottom, TickLabel label);

// The axis along y, from `bottom` (the axis's start) up over `height`: grid
// lines from `left` to `right`, labels left of `left`, each in a
// <g class="tick y-tick">.
[[nodiscard]] std::string VerticalTicks(const Axis& axis, double bottom, double height, double left,
                                        double right, TickLabel label);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_SVG_DRAW_H
