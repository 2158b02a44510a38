// git's HEAD, its ref and the packed refs, as files.
#include "cli/git_head.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace zorvik {
namespace cli {

namespace {

namespace fs = std::filesystem;

// The file's first line, or empty.
std::string FirstLine(const fs::path& file) {
  // A file that cannot be opened leaves `line` empty, which the callers take as no value.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  return line;
}

// A ref's commit, loose or packed; empty when neither holds it.
std::string RefCommit(const fs::path& common, const std::string& ref) {
  std::string loose = FirstLine(common / ref);
  // The loose file goes first, since git may leave an older commit for the same ref in
  // packed-refs.
  if (!loose.empty()) {
    return loose;
  }
  std::ifstream packed(common / "packed-refs");
  std::string line;
  while (std::getline(packed, line)) {
    const std::size_t space = line.find(' ');
    // Comparing the whole rest of the line keeps refs/heads/a from matching refs/heads/ab.
    if (space != std::string::npos && line.substr(space + 1) == ref) {
      return line.substr(0, space);
    }
  }
  return "";
}

}  // namespace

GitHead ReadGitHead(const std::string& directory) {
  std::error_code error;
  fs::path dir = fs::absolute(directory, error);
  for (; !error && !dir.empty(); dir = dir.parent_path()) {
    const fs::path dotGit = dir / ".git";
    fs::path gitDir;
    if (fs::is_directory(dotGit, error)) {
      gitDir = dotGit;
    } else if (fs::is_regular_file(dotGit, error)) {
      // A worktree's or submodule's .git names its git directory.
      const std::string line = FirstLine(dotGit);
      const std::string mark = "gitdir: ";
      if (line.rfind(mark, 0) != 0) {
        return {};
      }
      gitDir = fs::path(line.substr(mark.size()));
      // A relative path is meant from the directory that holds the .git file, not from the
      // process's own.
      if (gitDir.is_relative()) {
        gitDir = dir / gitDir;
      }
    }
    if (!gitDir.empty()) {
      fs::path common = gitDir;
      const std::string shared = FirstLine(gitDir / "commondir");
      // A linked worktree has its own HEAD but shares its branches: from /r/.git/worktrees/w,
      // "../.." leads to /r/.git.
      if (!shared.empty()) {
        common = fs::path(shared).is_relative() ? gitDir / shared : fs::path(shared);
      }
      const std::string head = FirstLine(gitDir / "HEAD");
      const std::string mark = "ref: ";
      if (head.rfind(mark, 0) != 0) {
        return {head, ""};
      }
      const std::string ref = head.substr(mark.size());
      const std::string heads = "refs/heads/";
      GitHead found;
      // "refs/heads/fix/a" gives "fix/a"; a ref outside refs/heads/ stays whole.
      found.branch = ref.rfind(heads, 0) == 0 ? ref.substr(heads.size()) : ref;
      found.commit = RefCommit(gitDir, ref);
      // A branch without a commit yet keeps its name with an empty commit.
      if (found.commit.empty()) {
        found.commit = RefCommit(common, ref);
      }
      return found;
    }
    // The root's parent_path is the root itself, so without this the loop would not end.
    if (dir == dir.root_path()) {
      break;
    }
  }
  return {};
}

}  // namespace cli
}  // namespace zorvik
