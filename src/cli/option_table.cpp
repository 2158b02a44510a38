// The help lines of an option table's rows.
#include "cli/option_table.h"

namespace zorvik {
namespace cli {

namespace {

constexpr std::size_t kHelpColumn = 24;

}  // namespace

std::string HelpLines(std::string_view usage, std::string_view help) {
  std::string lines = "  " + std::string(usage);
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

std::string Malformed(std::string_view name, std::string_view value, std::string_view expected) {
  return std::string(name) + ": '" + std::string(value) + "' is not " + std::string(expected);
}

}  // namespace cli
}  // namespace zorvik
