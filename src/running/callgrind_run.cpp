// A worker under callgrind. Collection starts off, so that only the calls
// that each sample turns it on for are counted (see instruction_counts.h).
#include "running/callgrind_run.h"

#include <stdexcept>

#include "measuring/instruction_counts.h"
#include "platform/private_folder.h"
#include "running/worker_processes.h"

namespace zorvik {
namespace runner {

std::string FindValgrind(const std::string& given, std::string& error) {
#ifdef _WIN32
  (void)given;
  error = "valgrind does not run on Windows";
  return "";
#else
  if (!given.empty()) {
    if (!platform::IsExecutable(given)) {
      error = "--valgrind=" + given + " is not an executable file";
      return "";
    }
    return given;
  }
  std::string found = platform::FindOnPath("valgrind");
  if (found.empty()) {
    error =
        "valgrind is not on PATH; install it (Debian's valgrind package) or name it with "
        "--valgrind=PATH";
  }
  return found;
#endif
}

model::RunResults RunUnderCallgrind(const std::string& valgrind, bool cache,
                                    const std::vector<std::string>& workerOptions,
                                    const model::Selection& selection,
                                    const SessionProfile& profile, bool& workerFailed) {
  std::string error;
  const std::string folder = platform::CreatePrivateFolder(error);
  if (folder.empty()) {
    throw std::runtime_error("--measure=instructions: no private folder for callgrind's counts: " +
                             error);
  }
  WorkerLaunch launch;
  // Valgrind's own messages are left out: the worker's standard error is the
  // user's, and the parent names what went wrong.
  launch.prefix = {
      valgrind, "--tool=callgrind", "--collect-atstart=no", "--quiet",
      std::string("--callgrind-out-file=") + folder + "/" + measuring::kCallgrindFileName};
  // Each thread of a threaded entry counts and dumps its own calls.
  launch.prefix.emplace_back("--separate-threads=yes");
  if (cache) {
    launch.prefix.emplace_back("--cache-sim=yes");
  }
  launch.environment = {std::string(measuring::kCallgrindFolderVariable) + "=" + folder};
  try {
    model::RunResults results =
        RunInProcesses(workerOptions, 1, selection, profile, workerFailed, launch);
    platform::RemovePrivateFolder(folder);
    return results;
  } catch (...) {
    platform::RemovePrivateFolder(folder);
    throw;
  }
}

}  // namespace runner
}  // namespace zorvik
