// The HTML page of an entry's figures over the stored runs.
#include "reporting/history_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/page_style.h"
#include "reporting/svg_chart.h"

namespace zorvik {
namespace report {

namespace {

// The page stands alone, as the run's page does: nothing outside it. Its own
// look, after what the two pages share (page_style.h).
constexpr const char* kStyle = R"(
h3 { font-size: 1.05em; margin: 1.4em 0 0.2em; overflow-wrap: anywhere; }
.legend, .note { color: #57606a; }
figure { margin: 0; }
svg.chart { display: block; width: 100%; height: auto; }
svg text { font-size: 12px; fill: #1d232a; }
svg .tick-label, svg .axis-name { font-size: 11px; fill: #57606a; }
svg .outcome { fill: #cf222e; font-style: italic; }
.grid { stroke: #d0d7de; stroke-width: 1; }
.interval { fill: #9ec5e8; fill-opacity: 0.6; stroke: none; }
.series { fill: none; stroke: #1f4e79; stroke-width: 1.5; }
.level { stroke: #0b2540; stroke-width: 2; stroke-dasharray: 6 3; }
.point { fill: #1f4e79; stroke: #fff; stroke-width: 1; }
.point:hover { r: 6px; fill: #e36209; }
.change-point.slower .change-bar { fill: #cf222e; }
.change-point.faster .change-bar { fill: #2da44e; }
svg .change-label { font-weight: bold; }
table { border-collapse: collapse; width: auto; min-width: 50%; font-variant-numeric: tabular-nums; }
th, td { padding: 4px 8px; border-bottom: 1px solid #d0d7de; text-align: right; white-space: nowrap; }
th { background: #f6f8fa; }
th.text, td.text { text-align: left; white-space: normal; overflow-wrap: anywhere; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  h2, h3 { break-after: avoid; }
  figure, tr, section.entry { break-inside: avoid; }
}
)";

// Only `text` passes through HtmlEscaped; `tag` and `attributes` go in as written. `attributes`
// must bring its own leading space, or it would run into the tag name. Markup already built can't
// be passed as `text`, since it would be escaped.
std::string Element(const char* tag, const std::string& text, const char* attributes = "") {
  return std::string("<") + tag + attributes + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

// The plus is added for a share above zero only, so zero and NaN get none, and the sign of a fall
// is left to Percent.
std::string SignedPercent(double share) { return (share > 0.0 ? "+" : "") + Percent(share); }

// Gives a note instead of a table when the entry has no change, otherwise a row per change in the
// order `entry.changes` holds them.
std::string ChangesTable(const EntryHistory& entry) {
  if (entry.changes.empty()) {
    return Element("p",
                   "No change found over " + std::to_string(entry.figures.size()) +
                       (entry.figures.size() == 1 ? " run." : " runs."),
                   " class=\"note no-change\"") +
           "\n";
  }
  std::string html =
      "<table class=\"changes\">\n<thead><tr><th class=\"text\">first commit of the new "
      "level</th><th class=\"text\">last commit before it</th><th>change</th><th>interval</th>"
      "<th>before</th><th>after</th><th>p-value</th></tr></thead>\n<tbody>\n";
  for (const model::ChangePoint& change : entry.changes) {
    // `change.index` is the first run of the new level, so the run before it closes the old one:
    // index 5 reads figures 5 and 4. The index must lie from 1 to the last figure; outside that,
    // at() throws rather than reading a wrong run.
    const HistoryFigure& first = entry.figures.at(change.index);
    const HistoryFigure& before = entry.figures.at(change.index - 1);
    html += "<tr>" + Element("td", first.commit, " class=\"text commit\"") +
            Element("td", before.commit, " class=\"text\"") +
            Element("td", SignedPercent(change.change)) +
            Element("td", SignedPercent(change.changeLower) + " to " +
                              SignedPercent(change.changeUpper)) +
            Element("td", HumanTime(change.before)) + Element("td", HumanTime(change.after)) +
            Element("td", ThreeDigits(change.pValue)) + "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

// The entry's largest change by size, in either direction; 0 without one.
double LargestChange(const EntryHistory& entry) {
  // Sizes are compared without their sign, but the value kept has it: +0.2 followed by -0.3 gives
  // -0.3. On a tie the earlier change stays.
  double largest = 0.0;
  for (const model::ChangePoint& change : entry.changes) {
    // An infinite change would beat every real one, and a NaN would leave the sort in
    // WriteHistoryPage without a consistent order, so both are passed over.
    if (std::isfinite(change.change) && std::fabs(change.change) > std::fabs(largest)) {
      largest = change.change;
    }
  }
  return largest;
}

}  // namespace

void WriteHistoryPage(std::ostream& out, const std::vector<EntryHistory>& entries,
                      const std::vector<std::pair<std::string, std::string>>& context) {
  // Pointers are sorted in place of the entries, which spares copying their figures and leaves the
  // caller's vector as it was. They stay valid because `entries` is not changed here.
  std::vector<const EntryHistory*> ordered;
  ordered.reserve(entries.size());
  for (const EntryHistory& entry : entries) {
    ordered.push_back(&entry);
  }
  // Entries without a change count as 0 and so sink to the end; the stable sort is what keeps
  // them, and others of equal size, in the order given.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const EntryHistory* a, const EntryHistory* b) {
                     // LargestChange keeps the sign, so it is dropped again here: an entry at -0.4
                     // comes before one at +0.3.
                     return std::fabs(LargestChange(*a)) > std::fabs(LargestChange(*b));
                   });

  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>zorvik history</title>\n";
  // kStyle follows kPageStyle because, of two CSS rules with equal weight, the later one wins;
  // swapped, the shared rules could override this page's own.
  html += std::string("<style>") + kPageStyle + kStyle + "</style>\n</head>\n<body>\n<header>\n";
  html += "<h1>zorvik history</h1>\n<dl class=\"context\">\n";
  for (const auto& [key, value] : context) {
    html += Element("dt", key) + Element("dd", value) + "\n";
  }
  html += "</dl>\n</header>\n<main>\n";
  if (ordered.empty()) {
    html += Element("p", "The store holds no figure of an entry for this machine and branch.",
                    " class=\"note\"") +
            "\n";
  } else {
    html += "<h2>Time per call, run after run</h2>\n";
    html += Element("p",
                    "Each chart is an entry's figure in each run, oldest on the left: the line is "
                    "the median time per call, the band its 95 % interval, the dashed lines the "
                    "level between change points. A change point is marked where its new level "
                    "starts, red when slower, green when faster; point at a run or a mark to read "
                    "its commit and figures. The entries with the largest change come first.",
                    " class=\"legend\"") +
            "\n";
  }
  for (const EntryHistory* entry : ordered) {
    // The name is escaped in the attribute as well as in the heading, as a quote in it would end
    // the attribute early. The chart and the table are finished markup and are joined on
    // unescaped.
    html += R"(<section class="entry" data-entry=")" + HtmlEscaped(entry->name) + "\">\n" +
            Element("h3", entry->name) + "\n<figure>\n" + HistoryChart(*entry) + "</figure>\n" +
            ChangesTable(*entry) + "</section>\n";
  }
  html += "</main>\n</body>\n</html>\n";
  // The page is built whole in memory and written in one call, by length, so formatting flags set
  // on the stream don't affect it.
  out.write(html.data(), static_cast<std::streamsize>(html.size()));
}

}  // namespace report
}  // namespace zorvik
