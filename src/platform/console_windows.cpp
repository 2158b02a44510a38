// Console colours on Windows, by the console's text attribute.
#include <windows.h>

#include <iostream>

#include "platform/console_attribute.h"

namespace zorvik {
namespace console {

void SetConsoleColor(ConsoleColor color) {
  const WORD attribute = ConsoleAttribute(color);
  // The text already given to std::cout goes out first, so it keeps the colour
  // that was in force when it was written.
  std::cout.flush();
  // The handle is fetched on every call and neither result is examined: when
  // standard output is not a console the call fails and nothing changes.
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

}  // namespace console
}  // namespace zorvik
