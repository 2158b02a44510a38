// The process's own environment variables on POSIX systems.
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
  (void)unsetenv(name);
  return taken;
}

}  // namespace platform
}  // namespace zorvik
