// An output file that replaces an earlier one only once it is complete.
#ifndef ZORVIK_SRC_REPORTING_OUTPUT_FILE_H
#define ZORVIK_SRC_REPORTING_OUTPUT_FILE_H

#include <fstream>
#include <string>

namespace zorvik {
namespace report {

// Written under a temporary name in the same directory, then renamed over the
// path; a run that stops before Commit leaves the path's earlier content.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file; false, with `error` a line naming the path,
  // when it cannot.
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  [[nodiscard]] std::ostream& stream() { return file; }
  // Flushes and closes the temporary file and renames it over the path.
  [[nodiscard]] bool Commit(std::string& error);
  // Closes and removes the temporary file, if there is one.
  void Discard();

 private:
  std::string path;
  std::string temporary;
  std::ofstream file;
};

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_OUTPUT_FILE_H
