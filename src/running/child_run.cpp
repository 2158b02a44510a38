// A child's results through a private temporary file, removed on every path.
#include "running/child_run.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/child_process.h"
#include "platform/files.h"
#include "running/interrupt.h"

namespace zorvik {
namespace runner {

// Gives a child a fresh temporary file to write to and takes back what it left there.
// RunForResults creates the file, passes its path by option, environment variable or both, runs
// the child within its time bound, and reads the file before removing it. ReadResultsFile checks
// the type and size before it allocates for the contents, and leaves `text` empty whenever it
// returns false.
bool ReadResultsFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  std::error_code failed;
  // symlink_status does not follow links, so a link put in the file's place is refused rather than
  // read through.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, failed);
  if (failed || status.type() != std::filesystem::file_type::regular) {
    error = "its results file is no longer a file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  if (failed || size > kMostResultsBytes) {
    error = "its results file holds " + std::to_string(size) + " bytes, more than " +
            std::to_string(kMostResultsBytes);
    return false;
  }
  try {
    std::ifstream file(path, std::ios::binary);
    // One byte past the size tells a file that grew since from one that did not.
    text.resize(static_cast<std::size_t>(size) + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    // Asking for one byte too many runs into the end of an unchanged file and sets failbit, so
    // only bad() is tested. With 100 bytes measured, 101 read means the file grew; 60 is accepted
    // and trimmed below.
    if (file.bad() || got > size) {
      error = "its results file could not be read whole";
      text.clear();
      return false;
    }
    text.resize(got);
  } catch (const std::exception& reason) {
    error = std::string("its results file could not be read: ") + reason.what();
    text.clear();
    return false;
  }
  return true;
}

bool RunForResults(const ChildRun& run, std::string& text, std::string& ended) {
  std::string error;
  const std::string path = platform::CreateTemporaryFile(error);
  if (path.empty()) {
    std::cerr << run.where << ": no temporary file for its results: " << error << std::endl;
    return false;
  }
  std::vector<std::string> arguments = run.arguments;
  platform::ChildSettings settings;
  settings.environment = run.environment;
  if (!run.resultsOption.empty()) {
    arguments.push_back(run.resultsOption + path);
  }
  if (!run.resultsVariable.empty()) {
    settings.environment.push_back(run.resultsVariable + "=" + path);
  }
  settings.timeoutSeconds = run.timeoutSeconds;
  settings.discardOutput = true;
  // The address is handed over, not the value, so that a signal arriving while the child runs can
  // still be seen.
  settings.stop = &InterruptHandlers::signal();
  const platform::ChildOutcome outcome = platform::RunChild(arguments, settings);
  const bool read = ReadResultsFile(path, text, error);
  // Whatever the child left in the file's place, a folder included, goes.
  std::error_code ignored;
  (void)std::filesystem::remove_all(path, ignored);
  ended = outcome.description;
  // Results count only from a child that exited, with any status. After another end, `text` may
  // hold what was read, but the caller gets false.
  if (outcome.end == platform::ChildEnd::Exited) {
    if (!read) {
      std::cerr << run.where << " " << ended << ", and " << error << "; " << run.lost << std::endl;
    }
    return read;
  }
  if (outcome.end != platform::ChildEnd::Stopped) {
    std::cerr << run.where << " " << outcome.description << "; " << run.lost << std::endl;
  }
  return false;
}

}  // namespace runner
}  // namespace zorvik
