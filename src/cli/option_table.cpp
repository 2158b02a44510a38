// The help lines of an option table's rows.
#include "cli/option_table.h"

#include <algorithm>
#include <vector>

namespace zorvik {
namespace cli {

namespace {

// Both the padding after the usage and the indent of each further help line use this width, so the
// two stay aligned.
constexpr std::size_t kHelpColumn = 24;

}  // namespace

std::string HelpLines(std::string_view usage, std::string_view help) {
  std::string lines = "  " + std::string(usage);
  // "--min-samples=N" makes 17 characters with its indent and gets 7 blanks. From 24 characters
  // on, a single blank keeps usage and help apart.
  lines.append(lines.size() < kHelpColumn ? kHelpColumn - lines.size() : 1, ' ');
  for (;;) {
    const std::size_t end = help.find('\n');
    lines += help.substr(0, end);
    lines += '\n';
    if (end == std::string_view::npos) {
      return lines;
    }
    help.remove_prefix(end + 1);
    lines.append(kHelpColumn, ' ');
  }
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Rows of the table of distances between prefixes: two back, one back, this.
  std::vector<std::size_t> before(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    previous[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, replace});
      // Counts a swap of neighbours as one edit: "--lsit" is 1 from "--list", not 2. `i > 1`
      // ensures that `before` holds a real row.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // The order of the swaps matters: `before` gets row i-1, `previous` the new row, and `row` old
    // storage to overwrite.
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

std::string Malformed(std::string_view name, std::string_view value, std::string_view expected) {
  return std::string(name) + ": '" + std::string(value) + "' is not " + std::string(expected);
}

}  // namespace cli
}  // namespace zorvik
