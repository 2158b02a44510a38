// The process's own environment variables. On Windows the C runtime keeps a
// copy of them beside the system's, and _putenv_s changes both.
#include "platform/environment.h"

#include <cstdlib>

namespace zorvik {
namespace platform {

std::string TakeEnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return "";
  }
  std::string taken = value;
#ifdef _WIN32
  (void)_putenv_s(name, "");  // an empty value removes the variable
#else
  (void)unsetenv(name);
#endif
  return taken;
}

}  // namespace platform
}  // namespace zorvik
