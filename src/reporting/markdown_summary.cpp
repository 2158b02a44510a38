// The summary in Markdown.
#include "reporting/markdown_summary.h"

#include <string>

#include "model/families.h"
#include "reporting/printable_text.h"
#include "reporting/summary.h"
#include "reporting/warning_text.h"

namespace zorvik {
namespace report {

namespace {

// Characters that Markdown would read as markup inside a table or a list.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '<' || c == '[') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string TableLine(const SummaryRow& row) {
  std::string line = "|";
  for (std::string cell : row) {
    // The summary pads the name with blanks to its mark; a table needs none.
    while (!cell.empty() && cell.back() == ' ') {
      cell.pop_back();
    }
    line += " " + Escaped(cell) + " |";
  }
  return line + "\n";
}

}  // namespace

void WriteMarkdownSummary(std::ostream& out, const model::RunResults& results,
                          const model::Analysis& analysis, TimeUnit unit) {
  const std::vector<model::EntryFigures>& figures = analysis.figures;
  const std::vector<SummaryRow> rows = SummaryRows(figures, unit);
  std::string text = "**" + Escaped(SummaryHeading(results)) + ":**\n\n";
  text += TableLine(rows.front());
  // Names and the label to the left, figures to the right.
  text += "|:---|";
  for (std::size_t column = 1; column < rows.front().size(); ++column) {
    text += column + 1 == rows.front().size() && rows.front().back() == "label" ? ":---|" : "---:|";
  }
  text += "\n";
  for (std::size_t index = 1; index < rows.size(); ++index) {
    text += TableLine(rows[index]);
  }
  const std::vector<model::FamilyFit>& families = analysis.families;
  if (!families.empty()) {
    text += "\nComplexity, per call against N:\n\n";
    for (const model::FamilyFit& family : families) {
      text += "- " + Escaped(FamilyFitLine(family)) + "\n";
    }
  }
  bool heading = false;
  for (const model::EntryFigures& entry : figures) {
    for (const model::Warning& warning : entry.warnings) {
      if (!heading) {
        text += "\nWarnings:\n\n";
        heading = true;
      }
      text += "- " + Escaped(Printable(entry.entry.record->getShort())) + ": " +
              Escaped(WarningText(warning)) + "\n";
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace report
}  // namespace zorvik
