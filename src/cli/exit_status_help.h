// The "Exit status:" paragraph of --help, from the statuses' own constants
// and precedence.
#ifndef ZORVIK_SRC_CLI_EXIT_STATUS_HELP_H
#define ZORVIK_SRC_CLI_EXIT_STATUS_HELP_H

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {
namespace cli {

// What one exit status means to a program: "when ..." or "for ...". The
// status runner::kSignalStatusBase stands for every signal's.
struct StatusMeaning {
  int status;
  std::string_view meaning;
};

// "Exit status: " and each status with its meaning, in the order given, then
// which status goes before which, as runner::ExitStatus keeps them; its lines
// end before column 80.
[[nodiscard]] std::string ExitStatusParagraph(const std::vector<StatusMeaning>& meanings);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_EXIT_STATUS_HELP_H
