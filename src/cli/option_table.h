// A command line's options as one table of rows: the parser looks an option
// up in it, and --help lists the options from it, so the two cannot drift.
#ifndef ZORVIK_SRC_CLI_OPTION_TABLE_H
#define ZORVIK_SRC_CLI_OPTION_TABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {
namespace cli {

enum class OptionShape {
  Flag,          // stands alone: "--list", never "--list=..."
  Valued,        // "--opt=value" or "--opt value"
  FlagOrValued,  // Google Benchmark's booleans: alone means "true"
  List,          // "--before FILE...": alone it takes no value; "--before=FILE" gives one
};

template <typename Line>
struct OptionRow {
  std::string_view name;
  OptionShape shape = OptionShape::Valued;
  // How --help shows the option and what it says of it, its lines already
  // broken; a row without `usage` is taken but not listed.
  std::string_view usage;
  std::string help;
  // Applies the value ("true" for a flag); returns what the value should
  // have been, for the error line, or nullptr when it was taken.
  const char* (*apply)(std::string_view value, Line& line) = nullptr;
};

// The row named `name` in `rows`, or nullptr.
template <typename Rows>
auto FindOption(const Rows& rows, std::string_view name) -> decltype(&*rows.begin()) {
  for (const auto& row : rows) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

// One option's lines in --help: its usage, and its help from column 24.
[[nodiscard]] std::string HelpLines(std::string_view usage, std::string_view help);

// --help's list of the rows that have a usage, in the rows' order.
template <typename Rows>
[[nodiscard]] std::string OptionList(const Rows& rows) {
  std::string list;
  for (const auto& row : rows) {
    if (!row.usage.empty()) {
      list += HelpLines(row.usage, row.help);
    }
  }
  return list;
}

// "NAME: 'VALUE' is not EXPECTED", the line of a malformed value.
[[nodiscard]] std::string Malformed(std::string_view name, std::string_view value,
                                    std::string_view expected);

// The edits (a character inserted, removed, replaced, or two neighbours
// swapped) that turn `a` into `b`.
[[nodiscard]] std::size_t EditDistance(std::string_view a, std::string_view b);

// The listed option nearest to `name`, when a typing slip away (at most 2
// edits, and fewer than a third of its characters); empty otherwise.
template <typename Rows>
[[nodiscard]] std::string_view NearestOption(const Rows& rows, std::string_view name) {
  std::string_view nearest;
  std::size_t best = 3;
  for (const auto& row : rows) {
    const std::size_t distance = EditDistance(name, row.name);
    if (!row.usage.empty() && distance < best && 3 * distance < row.name.size()) {
      best = distance;
      nearest = row.name;
    }
  }
  return nearest;
}

// Reads arguments[1...] into `line` by `rows`: "--opt=value" or "--opt value"
// for a valued row, "--opt" alone for the others, a flag's value being "true"
// and a list's none. Each argument that no row takes (a flag given a value
// too) goes to `other` with its index, which returns how many arguments from
// there it took; 0 makes it an unknown option. Returns the line of the first
// usage error, without the program's name, or empty.
template <typename Rows, typename Line, typename Other>
[[nodiscard]] std::string ReadOptions(const std::vector<std::string_view>& arguments,
                                      const Rows& rows, Line& line, const Other& other) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const auto* option = FindOption(rows, name);
    if (option == nullptr ||
        (option->shape == OptionShape::Flag && equals != std::string_view::npos)) {
      const std::size_t taken = other(i);
      if (taken == 0) {
        const std::string_view nearest = NearestOption(rows, name);
        return "unknown option '" + std::string(argument) + "'" +
               (nearest.empty() ? "" : ", did you mean '" + std::string(nearest) + "'?");
      }
      i += taken - 1;
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (option->shape == OptionShape::Valued) {
      if (i + 1 == arguments.size()) {
        return std::string(name) + " needs a value";
      }
      value = arguments[++i];
    } else if (option->shape != OptionShape::List) {
      value = "true";
    }
    if (const char* expected = option->apply(value, line)) {
      return Malformed(name, value, expected);
    }
  }
  return "";
}

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_OPTION_TABLE_H
