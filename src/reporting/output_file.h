// An output file that replaces an earlier one only once it is complete.
#ifndef ZORVIK_SRC_REPORTING_OUTPUT_FILE_H
#define ZORVIK_SRC_REPORTING_OUTPUT_FILE_H

#include <sstream>
#include <string>

#include "platform/files.h"

namespace zorvik {
namespace report {

// What is written is kept in memory until Commit. A regular file, or a path
// where none is yet, is written under a temporary name in the same directory
// (a link's target's) and renamed over it, so that a run that stops before
// Commit leaves the earlier content; the new file keeps the old one's mode.
// Anything else that exists (a device, a FIFO, a pipe, a terminal, this
// process's own standard output) is written in place.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Checks the path and creates the temporary file; false, with `error` a
  // line naming the path and why, when the path cannot take the output: a
  // directory, a file this user may not write, the running program itself, a
  // directory where no file can be created.
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  [[nodiscard]] std::ostream& stream() { return text; }
  // Writes the text and puts it in the path's place. A run that did not
  // finish leaves an earlier file that holds something as it was, and its
  // own text under the temporary name, which keptAside() then gives. False,
  // with `error` a line naming the path and the system's reason, when the
  // text could not be written.
  [[nodiscard]] bool Commit(bool finished, std::string& error);
  [[nodiscard]] const std::string& keptAside() const { return aside; }
  // Removes the temporary file, if there is one.
  void Discard();

 private:
  std::string path;
  platform::FileTarget target;
  // Whether the target held something when it was opened.
  bool hadContent = false;
  std::string temporary;
  std::string aside;
  std::ostringstream text;
};

// Whether two output paths name one file, whatever their spelling, links
// included, whether or not the file exists yet.
[[nodiscard]] bool SameOutput(const std::string& first, const std::string& second);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_OUTPUT_FILE_H
