// The HTML page of a run's results: the context, the charts and the table.
#include "reporting/html_report.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "model/families.h"
#include "model/instruction_figures.h"
#include "model/user_figures.h"
#include "reporting/comparison_table.h"
#include "reporting/html_text.h"
#include "reporting/human_units.h"
#include "reporting/instruction_summary.h"
#include "reporting/page_style.h"
#include "reporting/run_context.h"
#include "reporting/svg_chart.h"
#include "reporting/user_columns.h"
#include "reporting/warning_text.h"

namespace zorvik {

namespace report {

namespace {

// Everything else the page needs to look right, on a screen and on paper,
// after what the two pages share (page_style.h); no reference outside it.
constexpr const char* kStyle = R"(
h3 { font-size: 1.05em; margin: 1.2em 0 0.2em; overflow-wrap: anywhere; }
.status { margin: 1em 0 0; padding: 8px 12px; border-left: 4px solid #2da44e; background: #f0fff4; }
.status.problem { border-left-color: #cf222e; background: #fff5f5; }
.status p { margin: 0; }
ul.outcomes { margin: 0.4em 0 0; }
.legend, .note { color: #57606a; }
figure { margin: 0; }
svg.chart { display: block; width: 100%; height: auto; }
svg text { font-size: 12px; fill: #1d232a; }
svg .tick-label, svg .axis-name, svg .legend { font-size: 11px; fill: #57606a; }
.grid { stroke: #d0d7de; stroke-width: 1; }
.grid.minor { stroke: #eef1f4; }
.whisker { stroke: #1f4e79; stroke-width: 1.5; }
.box { fill: #9ec5e8; stroke: #1f4e79; stroke-width: 1.5; }
.median { stroke: #0b2540; stroke-width: 3; }
.best { fill: #e36209; stroke: #fff; stroke-width: 1; }
.warning circle { fill: #bf8700; }
svg .warning-mark { font-weight: bold; fill: #fff; }
.ratio { fill: #8c959f; }
.ratio.baseline { fill: #1f4e79; }
.ratio-one { stroke: #1f4e79; stroke-dasharray: 3 3; }
svg .outcome { fill: #cf222e; font-style: italic; }
.point { fill: #1f4e79; }
.fit { fill: none; stroke: #e36209; stroke-width: 2; }
.count { fill: #1f4e79; }
.count.cycles { fill: #9ec5e8; }
svg .value { font-size: 11px; fill: #57606a; }
.change.faster { fill: #2da44e; }
.change.slower { fill: #cf222e; }
.row:hover .name { font-weight: bold; }
table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
th, td { padding: 4px 8px; border-bottom: 1px solid #d0d7de; text-align: right; vertical-align: top;
  white-space: nowrap; }
table.family-points, table.compared { width: auto; min-width: 50%; }
th { background: #f6f8fa; }
th.text, td.text { text-align: left; white-space: normal; overflow-wrap: break-word; }
td ul { margin: 0; padding-left: 1.1em; }
tr.problem td { background: #fff5f5; }
.tag { white-space: nowrap; margin-left: 0.5em; padding: 0 0.4em; border-radius: 3px; background: #ddf4ff; color: #0a3069; font-size: 0.85em; }
.mark { color: #bf8700; font-weight: bold; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  h2, h3 { break-after: avoid; }
  figure, tr, section.group { break-inside: avoid; }
}
)";

// Escapes `text` but copies `tag` and `attributes` unchanged, so these two must be literals or
// text escaped beforehand, and `attributes` needs a leading space. Content with markup of its own,
// such as a cell with a tag or a list, is put together by hand instead.
std::string Element(const char* tag, const std::string& text, const char* attributes = "") {
  return std::string("<") + tag + attributes + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

// Cuts after the last slash of either kind, so "build/bin/bench" gives "bench", and a path without
// one comes back whole. An empty path, or one that ends in a slash, gives an empty name, which the
// callers test before they add ": " to a title.
std::string ProgramName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The fixed facts come first, then the call overhead if there is one, then the caller's pairs in
// their order, all in one definition list.
std::string Header(const RunContext& context, double callOverheadNs,
                   const std::vector<std::pair<std::string, std::string>>& pairs) {
  const std::string program = ProgramName(context.executable);
  std::string html =
      Element("h1", "zorvik results" + (program.empty() ? "" : ": " + program)) + "\n";
  html += "<dl class=\"context\">\n";
  // A fact that could not be found reads "unknown", so its row stays in the list; the build type
  // is shown as it comes. The array's size must match its rows: a size too large would leave a
  // pair with a null name, which Element can't turn into a string.
  const std::array<std::pair<const char*, std::string>, 6> facts = {{
      {"program", context.executable.empty() ? "unknown" : context.executable},
      {"date", context.date.empty() ? "unknown" : context.date},
      {"host", context.hostName.empty() ? "unknown" : context.hostName},
      {"CPUs", context.cpus == 0 ? "unknown" : std::to_string(context.cpus)},
      {"compiler", context.compiler.empty() ? "unknown" : context.compiler},
      {"library's build type", context.buildType},
  }};
  for (const auto& fact : facts) {
    html += Element("dt", fact.first) + Element("dd", fact.second) + "\n";
  }
  // An overhead that is NaN or infinite is no measurement, so its row is left out rather than
  // shown as a figure.
  if (std::isfinite(callOverheadNs)) {
    html += Element("dt", "one call of an empty body") +
            Element("dd", HumanTime(callOverheadNs) + " through zorvik") + "\n";
  }
  for (const auto& [key, value] : pairs) {
    html += Element("dt", key) + Element("dd", value) + "\n";
  }
  return html + "</dl>\n";
}

// What became of the run: the count of each outcome, the signal that ended it,
// and each entry that failed or did not finish.
std::string Status(const model::RunResults& results,
                   const std::vector<model::EntryFigures>& figures) {
  // An entry that ran counts as timed or untimed, depending on whether WhyNoTime gives a reason;
  // the other three states have a count each. The counts make the sentence, and the reasons are
  // gathered in `outcomes` on the same pass.
  std::size_t timed = 0;
  std::size_t untimed = 0;
  std::size_t failed = 0;
  std::size_t skipped = 0;
  std::size_t notRun = 0;
  std::string outcomes;
  for (const model::EntryFigures& entry : figures) {
    const std::string why = WhyNoTime(entry);
    switch (entry.entry.result->state) {
      case EntryState::Ran:
        // The conditional picks one of the two counters itself, not a copy, and the increment
        // applies to that one.
        ++(why.empty() ? timed : untimed);
        break;
      case EntryState::Failed:
        ++failed;
        break;
      case EntryState::Skipped:
        ++skipped;
        break;
      case EntryState::NotRun:
        ++notRun;
        // This goes on to the next entry instead of leaving the switch, so an entry that was not
        // run is counted but gets no line in the list of outcomes, even if WhyNoTime has a reason
        // for it.
        continue;
    }
    if (!why.empty()) {
      outcomes += "<li>" + Element("strong", entry.entry.record->getShort()) + " " +
                  HtmlEscaped(why) + "</li>\n";
    }
  }
  std::string text;
  if (figures.empty()) {
    text = "No entry ran.";
  } else {
    // Untimed entries are part of the number that ran and are then named in brackets. With three
    // timed, one untimed and one failed the text is "5 entries: 4 ran (1 without a time per call),
    // 1 failed."
    text = std::to_string(figures.size()) + (figures.size() == 1 ? " entry: " : " entries: ") +
           std::to_string(timed + untimed) + " ran";
    if (untimed != 0) {
      text += " (" + std::to_string(untimed) + " without a time per call)";
    }
    // Outcomes with a count of zero are left out of the sentence. The pairs share one type, a
    // count and a C string, which the braced list needs.
    for (const auto& count :
         {std::make_pair(failed, " failed"), std::make_pair(skipped, " skipped"),
          std::make_pair(notRun, " not run")}) {
      if (count.first != 0) {
        text += ", " + std::to_string(count.first) + count.second;
      }
    }
    text += ".";
  }
  if (results.signal != 0) {
    text += " The run was interrupted by signal " + std::to_string(results.signal) +
            ": the entries it had not finished are skipped.";
  }
  // Entries not run don't turn the box red by themselves; a failure, a skip, a missing time or a
  // signal does.
  const bool problem = failed != 0 || skipped != 0 || untimed != 0 || results.signal != 0;
  std::string html =
      std::string("<div class=\"status") + (problem ? " problem" : "") + "\">" + Element("p", text);
  if (!outcomes.empty()) {
    html += "\n<ul class=\"outcomes\">\n" + outcomes + "</ul>";
  }
  return html + "</div>\n";
}

// The entries of each group, the groups in the order they first ran.
std::vector<std::vector<const model::EntryFigures*>> Groups(
    const std::vector<model::EntryFigures>& figures) {
  // The map only finds a group's place by its name; the vector holds the groups, since walking the
  // map would give them in alphabetical order.
  std::vector<std::vector<const model::EntryFigures*>> groups;
  std::map<std::string, std::size_t> indices;
  for (const model::EntryFigures& entry : figures) {
    // The place offered is that of a group yet to be added. If the name is known, emplace changes
    // nothing and returns the old place: for entries of groups A, B, A the places are 0, 1 and 0
    // again. The new group must be appended before the line below uses its place.
    const auto found = indices.emplace(entry.entry.record->getGroupName(), groups.size());
    if (found.second) {
      groups.emplace_back();
    }
    // The pointers refer to elements of `figures`, so the result must not outlive that vector. A
    // group is made only when an entry is about to join it, so none is empty and the callers may
    // use front().
    groups[found.first->second].push_back(&entry);
  }
  return groups;
}

std::string GroupCharts(const std::vector<model::EntryFigures>& figures) {
  std::string html = "<section class=\"groups\">\n<h2>Time per call, by group</h2>\n";
  // The legend is fixed text about what GroupChart draws. A change there to the box, the whiskers,
  // the marks or the factor of 20 needs the same change here.
  html +=
      "<p class=\"legend\">Each row is an entry's samples, in time per call: the box spans "
      "the middle half of them, from quartile to quartile, the whiskers reach the fastest "
      "and the slowest, the dark bar is the median and the diamond the best sample. A group "
      "whose times span more than a factor of 20 has a logarithmic axis, any other a linear "
      "one over the group's range. <span class=\"mark\">!</span> marks an entry with "
      "warnings (point at it, or see the table). The bars on the right are each benchmark's "
      "ratio per call to the group's baseline, or in a family to the baseline of the same "
      "value, drawn from 1 on a logarithmic axis, each with its value beside it.</p>\n";
  for (const auto& group : Groups(figures)) {
    html += "<section class=\"group\">\n" +
            Element("h3", group.front()->entry.record->getGroupName()) + "\n<figure>\n" +
            GroupChart(group) + "</figure>\n</section>\n";
  }
  return html + "</section>\n";
}

// Under callgrind the counts take the time charts' place: times measured
// under valgrind mean nothing.
std::string CountCharts(const model::RunResults& results,
                        const std::vector<model::EntryFigures>& figures) {
  // Whether the cache was simulated decides both the heading and the legend, as without it there
  // are no estimated cycles to explain. The groups are formed just as for the time charts.
  const bool cache = model::CacheCounted(results);
  std::string html = std::string("<section class=\"groups counts\">\n<h2>") +
                     (cache ? "Instructions and estimated cycles per call, by group"
                            : "Instructions per call, by group") +
                     "</h2>\n";
  html += cache ? "<p class=\"legend\">Each row is an entry's instructions per call (the dark "
                  "bar) and its estimated cycles per call (the light bar), each the median of "
                  "its samples as callgrind counted them, the first sample left out. The "
                  "estimated cycles are L1 + 5 LL + 35 RAM hits: a model, not a time.</p>\n"
                : "<p class=\"legend\">Each row is an entry's instructions per call, the "
                  "median of its samples as callgrind counted them, the first sample left out. "
                  "A count is not a time.</p>\n";
  for (const auto& group : Groups(figures)) {
    html += "<section class=\"group\">\n" +
            Element("h3", group.front()->entry.record->getGroupName()) + "\n<figure>\n" +
            CountChart(group) + "</figure>\n</section>\n";
  }
  return html + "</section>\n";
}

// The summary's table of counts.
std::string CountsTable(const model::RunResults& results) {
  // The first row holds the headings and the rest the entries. The table relies on that first row
  // being there, as front() has no meaning on an empty vector.
  const std::vector<std::vector<std::string>> rows = report::InstructionRows(results);
  std::string html = "<section class=\"counts-table\">\n<h2>Every entry's counts, per call</h2>\n";
  html += "<table class=\"counts\">\n<thead><tr>";
  for (std::size_t column = 0; column < rows.front().size(); ++column) {
    html += Element("th", rows.front()[column], column == 0 ? " class=\"text\"" : "");
  }
  html += "</tr></thead>\n<tbody>\n";
  // Starts at 1 to pass over the headings. Column 0 is marked as text in both loops, so that it
  // aligns to the left like its heading.
  for (std::size_t row = 1; row < rows.size(); ++row) {
    html += "<tr>";
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      html += Element("td", rows[row][column], column == 0 ? " class=\"text\"" : "");
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</section>\n";
}

std::string Cell(const std::string& text, const char* attributes = "") {
  return Element("td", text, attributes);
}

// The headings and each row are built apart, so their order must agree: entry, samples, best,
// median, MAD, the two ratios, the user columns, the label if there is one, then the warnings. A
// column added to one needs its match in the other.
std::string FiguresTable(const std::vector<model::EntryFigures>& figures, bool counted) {
  bool labels = false;
  // UserColumns also sets `labels`, so it has to run before the headings are put together. The
  // flag then governs both the label heading and the label cell of every row.
  const std::vector<UserColumn> userColumns = UserColumns(figures, labels);
  std::string userHeadings;
  for (const UserColumn& column : userColumns) {
    userHeadings += Element("th", Heading(column));
  }
  if (labels) {
    userHeadings += "<th class=\"text\">label</th>";
  }
  std::string html =
      std::string("<section class=\"entries\">\n<h2>Every entry's figures, per call") +
      (counted ? " (times measured under valgrind)" : "") +
      "</h2>\n"
      "<table class=\"figures\">\n<thead><tr><th class=\"text\">entry</th><th>samples</th>"
      "<th>best</th><th>median</th><th>&plusmn;MAD</th><th>best ratio</th><th>median ratio</th>" +
      userHeadings + "<th class=\"text\">warnings</th></tr></thead>\n<tbody>\n";
  // ReferenceBaselines works on pointers, and its result is searched by address further down. They
  // must therefore point at the elements of `figures` themselves; pointers to copies would match
  // no row.
  std::vector<const model::EntryFigures*> entries;
  entries.reserve(figures.size());
  for (const model::EntryFigures& entry : figures) {
    entries.push_back(&entry);
  }
  const std::set<const model::EntryFigures*> references = ReferenceBaselines(entries);
  for (const model::EntryFigures& entry : figures) {
    const BenchmarkInfo& info = *entry.entry.record;
    const bool reference = references.count(&entry) != 0;
    const std::string why = WhyNoTime(entry);
    // A row is marked as a problem whenever WhyNoTime has a reason, which takes in entries that
    // ran without giving a time.
    html += std::string("<tr data-entry=\"") + HtmlEscaped(info.getShort()) + "\"" +
            (why.empty() ? "" : " class=\"problem\"") + ">";
    html += "<td class=\"text\">" + HtmlEscaped(info.getShort()) +
            (entry.entry.kind == model::EntryKind::Baseline ? "<span class=\"tag\">baseline</span>"
                                                            : "") +
            "</td>";
    const model::Statistics& perCall = entry.perCall;
    const model::EntryResult& result = *entry.entry.result;
    // Both branches write four cells, samples to MAD, to keep the later columns in line. The
    // choice goes by the state, so an entry that ran without a time still shows its samples here,
    // and its reason in the last column.
    if (result.state == EntryState::Ran) {
      html += Cell(std::to_string(result.samples));
      html += Cell(HumanTime(perCall.min)) + Cell(HumanTime(perCall.median));
      // The deviation is shown as a share of the median: 2 ns on a median of 50 ns is 0.04. The
      // test keeps out a division by zero, and as NaN fails it too, such a median also gives "-".
      html += Cell(perCall.median > 0.0 ? Percent(perCall.medianAbsoluteDeviation / perCall.median)
                                        : "-");
    } else {
      // The narrow cell takes the reason up to its first colon, the last column the whole of it.
      // Without a colon find() returns npos and substr() keeps the full text.
      html += Cell("-") + Cell(why.substr(0, why.find(':'))) + Cell("") + Cell("");
    }
    const std::optional<double> ratio = result.perCallRatio;
    // A reference baseline shows the word even if it has a ratio, since the others are measured
    // against it. An entry with neither leaves the cell empty.
    html += Cell(reference ? "baseline" : ratio ? ThreeDigits(*ratio) : "");
    const std::optional<double> medianRatio = result.medianRatio;
    const auto interval = result.medianRatioInterval;
    // The interval is added in brackets after the ratio when there is one; it is not shown without
    // a median ratio.
    html += Cell(reference     ? "baseline"
                 : medianRatio ? ThreeDigits(*medianRatio) +
                                     (interval ? " [" + ThreeDigits(interval->first) + ", " +
                                                     ThreeDigits(interval->second) + "]"
                                               : "")
                               : "");
    for (const std::string& cell : UserCells(userColumns, result)) {
      html += Cell(cell);
    }
    if (labels) {
      html += Cell(result.user.label, " class=\"text\"");
    }
    html += "<td class=\"text\">";
    // The list is opened only when it will have an item, because an entry may have neither a
    // reason nor a warning. The reason comes first and carries no mark.
    if (!why.empty() || !entry.warnings.empty()) {
      html += "<ul>";
      if (!why.empty()) {
        html += Element("li", why);
      }
      for (const model::Warning& warning : entry.warnings) {
        html += "<li><span class=\"mark\">!</span> " + HtmlEscaped(WarningText(warning)) + "</li>";
      }
      html += "</ul>";
    }
    html += "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n</section>\n";
}

// Writes a chart, a table of points and, where a curve was fitted, a note on the fit for each
// family; without families the result is empty and the page gets no heading for them.
std::string Families(const std::vector<FamilySeries>& families) {
  if (families.empty()) {
    return "";
  }
  // The first family decides for the whole section, so the families passed in must share one
  // figure. The check for an empty list above has to come first.
  const bool counted = families.front().figure == model::FamilyFigure::Instructions;
  // One formatter serves the points, the coefficient and the fitted values. For counted runs
  // `nanosecondsPerCall` is thus printed as a count of instructions, whatever its name says.
  const auto figureText = counted ? &CountText : &HumanTime;
  std::string html = std::string("<section class=\"families\">\n<h2>") +
                     (counted ? "Instructions per call against N" : "Time per call against N") +
                     "</h2>\n";
  for (const FamilySeries& family : families) {
    html += "<section class=\"family\">\n" + Element("h3", family.name) + "\n<figure>\n" +
            FamilyChart(family) + "</figure>\n";
    html += std::string("<table class=\"family-points\">\n<thead><tr><th>N</th><th>") +
            (counted ? "instructions per call" : "time per call") + "</th>";
    // The fitted column exists only with a fit, and the loop below repeats this test for its
    // cells; the two must stay the same or the rows won't match the headings.
    if (family.fit) {
      html += "<th>fitted: " + HtmlEscaped(figureText(family.fit->coefficient)) + " &times; " +
              HtmlEscaped(model::CurveText(family.fit->curve)) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    // Stops at the shorter of the two vectors, so an N without a figure, or a figure without an N,
    // gets no row.
    for (std::size_t i = 0; i < family.n.size() && i < family.nanosecondsPerCall.size(); ++i) {
      html +=
          "<tr>" + Cell(CountText(family.n[i])) + Cell(figureText(family.nanosecondsPerCall[i]));
      if (family.fit) {
        // The fitted figure is the coefficient times the curve's value at this N: a coefficient of
        // 2 and a curve value of 100 give 200, in the same unit as the measured cell beside it.
        html += Cell(figureText(family.fit->coefficient *
                                model::CurveValue(family.fit->curve, family.n[i])));
      }
      html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    if (family.fit) {
      // With no flaw the sentence ends after the furthest point; otherwise the flaw follows it
      // after a colon.
      const std::string flaw = FitFlawText(*family.fit);
      html +=
          Element("p",
                  "Root mean square of the residuals on a log scale: " + Percent(family.fit->rms) +
                      "; " + FurthestPointText(*family.fit) +
                      (flaw.empty() ? "." : ": " + flaw + "."),
                  " class=\"note\"") +
          "\n";
    }
    html += "</section>\n";
  }
  return html + "</section>\n";
}

// Returns nothing when no entry was compared, even if the earlier run is named. The three opening
// paragraphs are independent, and each is left out when its text is empty.
std::string ComparisonSection(const ComparedRun& comparison) {
  if (comparison.entries.empty()) {
    return "";
  }
  std::string html = "<section class=\"comparison\">\n<h2>Compared with an earlier run</h2>\n";
  if (!comparison.earlier.empty()) {
    html += Element("p", "The earlier run: " + comparison.earlier + ".", " class=\"note\"") + "\n";
  }
  if (!comparison.heading.empty()) {
    html += Element("p", comparison.heading, " class=\"comparison-heading\"") + "\n";
  }
  if (!comparison.test.empty()) {
    html += Element("p", comparison.test, " class=\"comparison-test note\"") + "\n";
  }
  html += "<figure>\n" + ComparisonChart(comparison.entries) + "</figure>\n";
  html +=
      "<table class=\"compared\">\n<thead><tr><th class=\"text\">entry</th>"
      "<th>median before</th><th>median now</th><th>change</th><th>p-value</th>"
      "<th class=\"text\">verdict</th></tr></thead>\n<tbody>\n";
  for (const ComparedEntry& entry : comparison.entries) {
    // The change is relative to the earlier median: 100 ns to 110 ns is +0.1, 100 ns to 80 ns is
    // -0.2. An earlier median of zero gives infinity or NaN, which the isfinite test below turns
    // into "-".
    const double change = entry.afterMedianNs / entry.beforeMedianNs - 1.0;
    html += "<tr data-entry=\"" + HtmlEscaped(entry.name) + "\">" +
            Cell(entry.name, " class=\"text\"") + Cell(HumanTime(entry.beforeMedianNs)) +
            Cell(HumanTime(entry.afterMedianNs)) +
            Cell(std::isfinite(change) ? (change > 0.0 ? "+" : "") + Percent(change) : "-") +
            Cell(PValueText(entry.pValue)) + Cell(entry.verdict, " class=\"text\"") + "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</section>\n";
}

}  // namespace

// Puts the page together from top to bottom in one string and writes it at the end. Whether the
// run was counted is settled once and passed on, so that the charts, the counts table and the
// heading of the figures agree.
void WriteHtml(std::ostream& out, const model::RunResults& results,
               const std::vector<model::EntryFigures>& figures, const PageExtras& extras) {
  const RunContext context = CurrentContext();
  const std::string program = ProgramName(context.executable);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += Element("title", "zorvik results" + (program.empty() ? "" : ": " + program)) + "\n";
  // This page's rules come after the shared ones so that, at equal weight, its own take effect.
  html += std::string("<style>") + kPageStyle + kStyle + "</style>\n</head>\n<body>\n";
  html += "<header>\n" + Header(context, results.callOverheadNs, extras.context) +
          Status(results, figures) + "</header>\n";
  html += "<main>\n";
  const bool counted = model::Counted(results);
  if (!figures.empty()) {
    html += counted ? CountCharts(results, figures) : GroupCharts(figures);
  }
  // Both functions return an empty string when they have nothing to show, so unlike the charts and
  // the figures table they need no test here.
  html += Families(extras.families) + ComparisonSection(extras.comparison);
  if (counted) {
    html += CountsTable(results);
  }
  if (!figures.empty()) {
    html += FiguresTable(figures, counted);
  }
  html += "</main>\n</body>\n</html>\n";
  out.write(html.data(), static_cast<std::streamsize>(html.size()));
}

}  // namespace report

}  // namespace zorvik
