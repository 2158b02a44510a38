// Outputs written beside their path and renamed over it when complete, or
// written in place when the path is not a regular file.
#include "reporting/output_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zorvik {
namespace report {

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (!temporary.empty()) {
    (void)std::remove(temporary.c_str());
    temporary.clear();
  }
}

bool OutputFile::Open(const std::string& output, std::string& error) {
  path = output;
  const auto refuse = [&](const std::string& why) {
    error = "zorvik: cannot write " + path + ": " + why;
    return false;
  };
  std::string reason;
  if (!platform::LookAt(path, target, reason)) {
    return refuse(reason);
  }
  switch (target.kind) {
    case platform::FileKind::Directory:
      return refuse("it is a directory");
    case platform::FileKind::Stream:
      return platform::MayWrite(target.path, reason) || refuse(reason);
    case platform::FileKind::Regular:
      if (!platform::MayWrite(target.path, reason)) {
        return refuse(reason);
      }
      if (platform::IsThisProgram(target.path)) {
        return refuse("it is this program itself");
      }
      if (target.standardStream) {
        return true;
      }
      {
        std::ifstream earlier(target.path, std::ios::binary);
        hadContent = earlier.peek() != std::ifstream::traits_type::eof();
      }
      break;
    case platform::FileKind::Missing:
      break;
  }
  temporary = platform::CreateFileBeside(target.path, reason);
  if (temporary.empty()) {
    error = "zorvik: cannot create a file beside " + path + ": " + reason;
    return false;
  }
  return true;
}

bool OutputFile::Commit(bool finished, std::string& error) {
  const std::string content = text.str();
  std::string reason;
  // In place, after what is there; or into the twin, whole.
  const bool inPlace = temporary.empty();
  if (!platform::WriteToFile(inPlace ? target.path : temporary, content, inPlace, reason)) {
    error = "zorvik: cannot write " + path + ": " + reason;
    return false;
  }
  if (inPlace) {
    return true;
  }
  if (target.kind == platform::FileKind::Regular) {
    platform::SetMode(temporary, target.mode);
  }
  if (!finished && hadContent) {
    aside = temporary;
    temporary.clear();
    return true;
  }
  if (!platform::RenameOver(temporary, target.path, reason)) {
    error = "zorvik: cannot replace " + path + ": " + reason;
    return false;
  }
  temporary.clear();
  return true;
}

bool SameOutput(const std::string& first, const std::string& second) {
  if (platform::SameFile(first, second)) {
    return true;
  }
  // Neither exists yet, or one does not: compare where each would be written,
  // links followed, made absolute and without "." and ".." steps.
  const auto where = [](const std::string& path, std::error_code& failed) {
    platform::FileTarget target;
    std::string ignored;
    // Made absolute first, as a relative path of which nothing exists yet
    // would otherwise stay relative.
    const std::filesystem::path absolute = std::filesystem::absolute(
        platform::LookAt(path, target, ignored) ? target.path : path, failed);
    return failed ? absolute : std::filesystem::weakly_canonical(absolute, failed);
  };
  std::error_code firstFailed;
  std::error_code secondFailed;
  const std::filesystem::path one = where(first, firstFailed);
  const std::filesystem::path two = where(second, secondFailed);
  return !firstFailed && !secondFailed && one == two;
}

}  // namespace report
}  // namespace zorvik
