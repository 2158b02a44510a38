// A child program that hands its results back through a private temporary
// file: worker processes and zorvik-compare --run's programs.
#ifndef ZORVIK_SRC_RUNNING_CHILD_RUN_H
#define ZORVIK_SRC_RUNNING_CHILD_RUN_H

#include <cstdint>
#include <string>
#include <vector>

namespace zorvik {
namespace runner {

struct ChildRun {
  // The program's path and its options.
  std::vector<std::string> arguments;
  // How the child learns the results file's path: as the value of this
  // option, added after the others ("--json=")...
  std::string resultsOption;
  // ...or as the value of this variable in its environment.
  std::string resultsVariable;
  // "NAME=value" entries added to its environment besides.
  std::vector<std::string> environment;
  // The bound on the child's time, in seconds.
  double timeoutSeconds = 0.0;
  // How the messages about it begin ("zorvik: process 2 of 3"), and what a
  // child that crashed or ran past the bound costs ("its results are left out").
  std::string where;
  std::string lost;
};

// The most a results file may hold: more is no child's results, and would
// take as much memory.
inline constexpr std::uintmax_t kMostResultsBytes = std::uintmax_t{1} << 30;

// What the regular file at `path` holds, up to kMostResultsBytes; false,
// with `error` saying why ("its results file is no longer a file"), for
// anything else: a folder, a link, a device, a larger file.
[[nodiscard]] bool ReadResultsFile(const std::string& path, std::string& text, std::string& error);

// Runs the child with its standard output discarded, ending it on an
// interrupt, and removes the results file whatever happened. True when the
// child exited, whatever its status, and ReadResultsFile read its file:
// `text` is then what the file held, which may be nothing or a part, and
// `ended` says how it ended ("exited with status 0") for the caller's
// message when the text is not results. False otherwise, with the reason on
// standard error unless an interrupt ended it.
[[nodiscard]] bool RunForResults(const ChildRun& run, std::string& text, std::string& ended);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_CHILD_RUN_H
