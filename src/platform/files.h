// The file system calls behind outputs that never destroy an earlier file.
#ifndef ZORVIK_SRC_PLATFORM_FILES_H
#define ZORVIK_SRC_PLATFORM_FILES_H

#include <string>

namespace zorvik {
namespace platform {

enum class FileKind {
  Missing,    // nothing there yet, or a link to nothing
  Regular,    // a file of its own, replaced by renaming a complete twin over it
  Directory,  // never an output
  Stream,     // a device, a FIFO, a pipe, a socket or a terminal: written in place
};

// What an output path names, after every symbolic link.
struct FileTarget {
  FileKind kind = FileKind::Missing;
  // Where a regular file or a missing one is written: the path with its
  // links followed, so that a link keeps pointing at the new file. For a
  // stream, the path as given, which may be a link that only the system
  // can follow, such as /dev/stdout.
  std::string path;
  // A regular file's permission bits, which its replacement keeps.
  unsigned mode = 0;
  // Whether the file is this process's standard output or error: written in
  // place, after what the process wrote there.
  bool standardStream = false;
};

// Looks at `path` without changing anything; false, with `error` the
// system's reason, when it cannot be looked at (a loop of links, a folder
// that cannot be searched).
[[nodiscard]] bool LookAt(const std::string& path, FileTarget& target, std::string& error);

// Whether this user may write the existing file at `path`; when not, `error`
// is the system's reason.
[[nodiscard]] bool MayWrite(const std::string& path, std::string& error);

// Whether both paths exist and are one file, under any name or link.
[[nodiscard]] bool SameFile(const std::string& first, const std::string& second);

// Whether `path` is the running program's own executable.
[[nodiscard]] bool IsThisProgram(const std::string& path);

// Creates a new, empty file with a unique name in the directory of `path`
// and returns that name; empty, with `error` set, when it cannot. The name is
// no longer than the file-name limit allows whatever the length of the
// name of `path`; it gets the permission bits of any new file.
[[nodiscard]] std::string CreateFileBeside(const std::string& path, std::string& error);

// Writes all of `text` to the existing file at `path`: after its end when
// `append`, else over its content, cut to the text. False, with `error` the
// system's reason (a full disk, a closed pipe), when not all of it was written.
[[nodiscard]] bool WriteToFile(const std::string& path, const std::string& text, bool append,
                               std::string& error);

// Gives the file the permission bits `mode`, as far as the system has them.
void SetMode(const std::string& path, unsigned mode);

// Creates a new, empty file that only this user can read, with a unique name
// in the system's directory for temporary files, and returns that name;
// empty, with `error` set, when it cannot.
[[nodiscard]] std::string CreateTemporaryFile(std::string& error);

// Puts `from` in the place of `to` in one step, replacing what `to` held.
[[nodiscard]] bool RenameOver(const std::string& from, const std::string& to, std::string& error);

// Gives every closed standard descriptor (input, output, error) a device,
// so that a file opened later cannot take its number and receive what was
// meant for the report: output /dev/full, on which every write fails as it
// would on the closed descriptor, the others (and output without
// /dev/full) the null device.
void OpenClosedStandardDescriptors();

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_FILES_H
