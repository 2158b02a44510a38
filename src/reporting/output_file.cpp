// Outputs written beside their path and renamed over it when complete.
#include "reporting/output_file.h"

#include <cstdio>

#include "platform/files.h"

namespace zorvik {
namespace report {

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (!temporary.empty()) {
    file.close();
    (void)std::remove(temporary.c_str());
    temporary.clear();
  }
}

bool OutputFile::Open(const std::string& target, std::string& error) {
  path = target;
  std::string reason;
  temporary = platform::CreateFileBeside(path, reason);
  if (temporary.empty()) {
    error = "zorvik: cannot create a file beside " + path + ": " + reason;
    return false;
  }
  file.open(temporary, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "zorvik: cannot open " + temporary + " for writing";
    return false;
  }
  return true;
}

bool OutputFile::Commit(std::string& error) {
  file.flush();
  file.close();
  if (!file) {
    error = "zorvik: cannot write " + temporary;
    return false;
  }
  std::string reason;
  if (!platform::RenameOver(temporary, path, reason)) {
    error = "zorvik: cannot rename " + temporary + " to " + path + ": " + reason;
    return false;
  }
  temporary.clear();
  return true;
}

}  // namespace report
}  // namespace zorvik
