// The text of the calling thread's last Windows error.
#ifndef ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H
#define ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H

#include <string>

namespace zorvik {
namespace platform {

// FormatMessage's text of GetLastError(), without its line end.
[[nodiscard]] std::string LastErrorText();

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H
