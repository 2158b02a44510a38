// Text colours of the console behind standard output.
#ifndef ZORVIK_CONSOLE_H
#define ZORVIK_CONSOLE_H

#include "zorvik/export.h"

namespace zorvik {
namespace console {

enum class ConsoleColor : int {
  Default = 0,
  Red = 1,
  RedBright = 2,
  Green = 3,
  GreenBright = 4,
  Blue = 5,
  BlueBright = 6,
  Cyan = 7,
  CyanBright = 8,
  Yellow = 9,
  YellowBright = 10,
  White = 11,
  WhiteBright = 12,
  WhiteOnRed = 13,
  WhiteBrightOnRed = 14,
  PurpleBright = 15
};

// Switches the colour of the text written to standard output from now on. Does
// nothing when standard output is not a console; values outside 0 to 15 select
// Default.
ZORVIK_API void SetConsoleColor(ConsoleColor color);

}  // namespace console
}  // namespace zorvik

#endif  // ZORVIK_CONSOLE_H
