// Windows has no valgrind, the one program that needs the private folder:
// none is made, and no program is looked for.
#include "platform/private_folder.h"

namespace zorvik {
namespace platform {

std::string CreatePrivateFolder(std::string& error) {
  error = "no private folder on Windows";
  return "";
}

void RemovePrivateFolder(const std::string& /*folder*/) {}

std::string FindOnPath(const std::string& /*name*/) { return ""; }

bool IsExecutable(const std::string& /*path*/) { return false; }

}  // namespace platform
}  // namespace zorvik
