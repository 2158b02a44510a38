// The private folder and PATH's search on POSIX systems.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/private_folder.h"

namespace zorvik {
namespace platform {

// Makes a uniquely named folder, later empties and removes it, and finds a program by trying each
// entry of PATH in order with IsExecutable. Failures to remove are ignored, so a subfolder that
// still holds files stays, and the folder with it.
std::string CreatePrivateFolder(std::string& error) {
  const char* directory = std::getenv("TMPDIR");
  const std::string name =
      std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
      "/zorvik-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so it needs a writable, terminated copy,
  // and the result is read from there.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {  // mode 0700
    error = name + ": " + std::strerror(errno);
    return "";
  }
  return {buffer.data()};
}

void RemovePrivateFolder(const std::string& folder) {
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* item = readdir(listing)) {
      const std::string name = item->d_name;  // NOLINT(*-array-to-pointer-decay): dirent's C array
      if (name != "." && name != "..") {
        std::string path = folder;
        path += '/';
        path += name;
        (void)std::remove(path.c_str());
      }
    }
    closedir(listing);
  }
  (void)rmdir(folder.c_str());
}

bool IsExecutable(const std::string& path) {
  struct stat status {};
  // A folder passes X_OK when it can be entered, hence the test for a regular file.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  // The bound includes the size so that an empty last entry counts: "/bin:" gives "/bin", then
  // start 5 equals the size and gives ".". An unset PATH likewise gives "." once.
  while (start <= folders.size()) {
    const std::size_t colon = std::min(folders.find(':', start), folders.size());
    // An empty entry is the current folder.
    const std::string folder = colon == start ? "." : folders.substr(start, colon - start);
    std::string candidate = folder;
    candidate += '/';
    candidate += name;
    if (IsExecutable(candidate)) {
      return candidate;
    }
    start = colon + 1;
  }
  return "";
}

}  // namespace platform
}  // namespace zorvik
