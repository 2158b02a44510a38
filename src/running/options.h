// The command line of zorvik::Main, parsed into its options.
#ifndef ZORVIK_SRC_RUNNING_OPTIONS_H
#define ZORVIK_SRC_RUNNING_OPTIONS_H

#include <string>

#include "zorvik/main.h"

namespace zorvik {
namespace runner {

enum class Action { Run, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Run;
  Options options;
  // For a usage error: one line naming the option, without the line end.
  std::string error;
};

// Every option in zorvik's spelling and in Google Benchmark's, as `--opt=value`
// or `--opt value`. The first option that is unknown, lacks its value or has
// a malformed one makes the whole line a usage error.
[[nodiscard]] CommandLine ParseCommandLine(int argc, char** argv);

// The usage error of options whose values are out of range, as the command
// line would have named them, as one line without "zorvik: " and the line
// end; empty when there is none. The parser and Main(const Options&) both
// check with it.
[[nodiscard]] std::string OptionsError(const Options& options);

// The text that --help prints.
[[nodiscard]] std::string HelpText();

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_OPTIONS_H
