// A private folder for files that another program writes for this one, and
// the search of PATH for that program.
#ifndef ZORVIK_SRC_PLATFORM_PRIVATE_FOLDER_H
#define ZORVIK_SRC_PLATFORM_PRIVATE_FOLDER_H

#include <string>

namespace zorvik {
namespace platform {

// Creates a new folder that only this user can enter, with a unique name in
// the system's directory for temporary files, and returns its path; empty,
// with `error` set, when it cannot (on Windows, always).
[[nodiscard]] std::string CreatePrivateFolder(std::string& error);

// Removes the files directly in `folder`, then the folder.
void RemovePrivateFolder(const std::string& folder);

// The path of the executable `name` in the first folder of PATH that has
// one; empty when none does.
[[nodiscard]] std::string FindOnPath(const std::string& name);

// Whether `path` names a file that this user may execute.
[[nodiscard]] bool IsExecutable(const std::string& path);

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_PRIVATE_FOLDER_H
