// The file system calls behind outputs that never destroy an earlier file.
#ifndef ZORVIK_SRC_PLATFORM_FILES_H
#define ZORVIK_SRC_PLATFORM_FILES_H

#include <string>

namespace zorvik {
namespace platform {

// Creates a new, empty file with a unique name in the directory of `path`
// and returns that name; empty, with `error` set, when it cannot.
[[nodiscard]] std::string CreateFileBeside(const std::string& path, std::string& error);

// Creates a new, empty file that only this user can read, with a unique name
// in the system's directory for temporary files, and returns that name;
// empty, with `error` set, when it cannot.
[[nodiscard]] std::string CreateTemporaryFile(std::string& error);

// Puts `from` in the place of `to` in one step, replacing what `to` held.
[[nodiscard]] bool RenameOver(const std::string& from, const std::string& to, std::string& error);

// Gives every closed standard descriptor (input, output, error) the null
// device, so that a file opened later cannot take its number and receive
// what was meant for the report.
void OpenClosedStandardDescriptors();

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_FILES_H
