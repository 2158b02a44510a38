// The commit and branch that git has checked out in a directory, read from
// git's own files so that no git program is needed.
#ifndef ZORVIK_SRC_CLI_GIT_HEAD_H
#define ZORVIK_SRC_CLI_GIT_HEAD_H

#include <string>

namespace zorvik {
namespace cli {

struct GitHead {
  // Empty when there is no checkout; branch empty on a detached HEAD.
  std::string commit;
  std::string branch;
};

// The checkout that holds `directory`, or that of a directory above it.
[[nodiscard]] GitHead ReadGitHead(const std::string& directory);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_GIT_HEAD_H
