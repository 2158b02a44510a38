// Windows errors in words.
#include "platform/last_error_windows.h"

#include <windows.h>

namespace zorvik {
namespace platform {

std::string ErrorText(unsigned long code) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the function allocates the text itself and writes its address into
  // `text`, hence the cast of a pointer to a pointer; the buffer must go back through LocalFree.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length != 0 ? std::string(text, length) : "unknown error";
  // The message is a copy by now. After a failure `text` is still null, which LocalFree accepts.
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

std::string LastErrorText() { return ErrorText(GetLastError()); }

}  // namespace platform
}  // namespace zorvik
