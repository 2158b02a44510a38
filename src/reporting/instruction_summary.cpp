// Counts per call with enough digits to show one instruction in a thousand
// calls, and the entries whose samples moved.
#include "reporting/instruction_summary.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <utility>

#include "model/instruction_figures.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

// Every count in the table and the warnings goes through here, so they agree in form: 120 becomes
// "120.000" and 0.0014 becomes "0.001". The classic locale keeps a global locale from grouping
// digits or writing a decimal comma.
std::string Count(double perCall) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(3) << perCall;
  return text.str();
}

// "  ! G.N: its 3 samples counted 120.000 to 121.500 instructions per call: ..."
std::vector<std::string> Warnings(const model::RunResults& results) {
  // Each line begins with the entry's name and carries no mark, because the callers put their own
  // in front: "  ! " in the text summary, "- " in Markdown.
  std::vector<std::string> lines;
  for (const model::RunEntry& entry : results.entries) {
    const auto figures = model::InstructionsOf(*entry.result);
    // An entry without counts has no figures, so that is tested before agree() is asked.
    if (figures && !figures->agree()) {
      lines.push_back(Printable(entry.record->getShort()) + ": its " +
                      std::to_string(figures->samples) + " samples counted " +
                      Count(figures->smallest) + " to " + Count(figures->largest) +
                      " instructions per call: its work depends on data, time or addresses, so "
                      "a change of its count may be noise");
    }
  }
  return lines;
}

constexpr const char* kHeading =
    "Instructions per call, counted by callgrind (the first sample left out; a count is not a "
    "time)";
constexpr const char* kCacheHeading =
    "Instructions and accesses per call by the level that served them, counted by callgrind's "
    "cache simulation (the first sample left out; estimated cycles = L1 + 5 LL + 35 RAM, a "
    "model, not a time)";

// Returned without closing punctuation, as one caller ends it with a colon and the other with a
// full stop. The test for threads is the one InstructionRows uses for its "per thread" column;
// change both together, or the heading and the table disagree.
std::string HeadingOf(const model::RunResults& results) {
  const bool threads = std::any_of(
      results.entries.begin(), results.entries.end(),
      [](const model::RunEntry& entry) { return !entry.result->sampleThreadInstructions.empty(); });
  return std::string(model::CacheCounted(results) ? kCacheHeading : kHeading) +
         (threads ? "; a threaded entry's counts are its threads' together, each thread's "
                    "instructions beside"
                  : "");
}

}  // namespace

std::vector<std::vector<std::string>> InstructionRows(const model::RunResults& results) {
  const bool cache = model::CacheCounted(results);
  const bool threads = std::any_of(
      results.entries.begin(), results.entries.end(),
      [](const model::RunEntry& entry) { return !entry.result->sampleThreadInstructions.empty(); });
  // The optional columns are decided once for the whole run, and each row below adds its cells
  // under the same conditions and in the same order. So every row is as long as the heading, which
  // WriteInstructionSummary relies on when it indexes its widths.
  std::vector<std::vector<std::string>> rows = {{"entry", "samples", "instructions"}};
  if (threads) {
    rows.front().emplace_back("per thread");
  }
  if (cache) {
    rows.front().insert(rows.front().end(), {"L1 hits", "LL hits", "RAM hits", "est. cycles"});
  }
  rows.front().insert(rows.front().end(), {"first sample", "loop"});
  for (const model::RunEntry& entry : results.entries) {
    const auto figures = model::InstructionsOf(*entry.result);
    if (!figures) {
      continue;
    }
    // Both marks are two characters long, and " !" appears under the same condition that gives the
    // entry a line in Warnings.
    std::vector<std::string> row = {
        Printable(entry.record->getShort()) + (figures->agree() ? "  " : " !"),
        std::to_string(figures->samples), Count(figures->perCall)};
    if (threads) {
      std::string perThread;
      // Counts of 1200 and 800 give "1200.000 / 800.000"; an entry with no counts per thread gets
      // "-".
      for (const double count : figures->threadPerCall) {
        perThread += (perThread.empty() ? "" : " / ") + Count(count);
      }
      row.push_back(perThread.empty() ? "-" : perThread);
    }
    if (cache && figures->cache) {
      const model::CachePerCall& accesses = *figures->cache;
      row.insert(row.end(), {Count(accesses.l1Hits), Count(accesses.llHits),
                             Count(accesses.ramHits), Count(accesses.estimatedCycles)});
    } else if (cache) {
      // One dash for each of the four cache headings, so the later cells stay under theirs.
      row.insert(row.end(), 4, "-");
    }
    row.push_back(figures->firstPerCall ? Count(*figures->firstPerCall) : "-");
    row.push_back(figures->loopPerCall ? Count(*figures->loopPerCall) : "-");
    rows.push_back(std::move(row));
  }
  return rows;
}

void WriteInstructionSummary(const ReportStream& out, const model::RunResults& results) {
  std::ostream& stream = out.stream();
  const std::vector<std::vector<std::string>> rows = InstructionRows(results);
  // The heading row is there even when no entry was counted, so front() is valid. Taking the
  // heading's cells into the maximum also keeps the subtractions below from wrapping around.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  stream << '\n' << HeadingOf(results) << ":\n";
  for (const auto& row : rows) {
    // Names are padded on the right, the other cells on the left. As counts have three decimals,
    // their points line up: "12.000" in a column 12 wide gets 6 spaces of padding after the two
    // that separate columns.
    stream << "  " << row[0] << std::string(widths[0] - row[0].size(), ' ');
    for (std::size_t column = 1; column < row.size(); ++column) {
      stream << "  " << std::string(widths[column] - row[column].size(), ' ') << row[column];
    }
    stream << '\n';
  }
  const std::vector<std::string> warnings = Warnings(results);
  if (!warnings.empty()) {
    stream << "Warnings:\n";
    for (const std::string& line : warnings) {
      stream << "  ! " << line << '\n';
    }
  }
}

void WriteInstructionMarkdown(std::ostream& out, const model::RunResults& results) {
  const std::vector<std::vector<std::string>> rows = InstructionRows(results);
  out << HeadingOf(results) << ".\n\n";
  for (std::size_t index = 0; index < rows.size(); ++index) {
    out << '|';
    for (const std::string& cell : rows[index]) {
      std::string escaped;
      for (const char c : cell) {
        // A bare '|' in an entry's name would end the cell early and shift the rest of the row.
        escaped += c == '|' ? std::string("\\|") : std::string(1, c);
      }
      out << ' ' << escaped << " |";
    }
    out << '\n';
    // A delimiter cell per column, or the table does not render.
    if (index == 0) {
      out << '|';
      for (std::size_t column = 0; column < rows[0].size(); ++column) {
        out << " --- |";
      }
      out << '\n';
    }
  }
  // The last row has already ended its line, so the first warning's line feed leaves the blank
  // line that separates the list from the table. Later warnings follow directly, and the final
  // line feed ends the last one.
  for (const std::string& line : Warnings(results)) {
    out << "\n- " << line;
  }
  out << '\n';
}

}  // namespace report
}  // namespace zorvik
