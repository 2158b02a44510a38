// The text of a Windows error code, and of the calling thread's last error.
#ifndef ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H
#define ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H

#include <string>

namespace zorvik {
namespace platform {

// FormatMessage's text of the error `code` (a DWORD), without its line end.
[[nodiscard]] std::string ErrorText(unsigned long code);

// The same of GetLastError().
[[nodiscard]] std::string LastErrorText();

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_LAST_ERROR_WINDOWS_H
