// The process's own environment variables on Windows, where the C runtime
// keeps a copy of them beside the system's: _putenv_s changes both.
#include <cstdlib>

#include "platform/environment.h"

namespace zorvik {
namespace platform {

std::string TakeEnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return "";
  }
  std::string taken = value;
  // An empty value removes the variable.
  (void)_putenv_s(name, "");
  return taken;
}

}  // namespace platform
}  // namespace zorvik
