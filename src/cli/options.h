// The command line of zorvik::Main, parsed into its options.
#ifndef ZORVIK_SRC_CLI_OPTIONS_H
#define ZORVIK_SRC_CLI_OPTIONS_H

#include <cstdint>
#include <string>
#include <string_view>

#include "zorvik/options.h"

namespace zorvik {
namespace cli {

enum class Action { Run, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Run;
  Options options;
  // For a usage error: one line naming the option, without the line end.
  std::string error;
  // The base name of the program's path, argv[0]; "zorvik" when it has none.
  std::string program = "zorvik";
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

// A number as the shortest text that reads back as it ("0.5", "inf", "nan").
[[nodiscard]] std::string ShortestText(double value);

// The options that Main and zorvik-compare both take, each applying its
// value; they return what the value should have been, or nullptr.
[[nodiscard]] const char* TakeColor(std::string_view value, ColorMode& mode);
[[nodiscard]] const char* TakeFailAbove(std::string_view value, Options& options);
[[nodiscard]] const char* TakeAlpha(std::string_view value, Options& options);
[[nodiscard]] const char* TakeSeconds(std::string_view value, double& seconds);
[[nodiscard]] const char* TakeProcesses(std::string_view value, std::uint64_t& processes);

// The base name of a program's path; "zorvik" when it has none.
[[nodiscard]] std::string ProgramName(std::string_view path);

// The text that --help prints, its usage line naming `program`.
[[nodiscard]] std::string HelpText(const std::string& program);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_OPTIONS_H
