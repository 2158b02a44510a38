// The process's own environment variables.
#ifndef ZORVIK_SRC_PLATFORM_ENVIRONMENT_H
#define ZORVIK_SRC_PLATFORM_ENVIRONMENT_H

#include <string>

namespace zorvik {
namespace platform {

// The variable's value, removed from the environment so that the programs
// this process starts do not inherit it; empty when it is not set.
[[nodiscard]] std::string TakeEnvironmentVariable(const char* name);

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_ENVIRONMENT_H
