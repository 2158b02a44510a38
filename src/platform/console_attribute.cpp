// The colour table of the console and its translation to ANSI sequences.
#include "platform/console_attribute.h"

#include <array>

namespace zorvik {
namespace console {

std::uint16_t ConsoleAttribute(ConsoleColor color) noexcept {
  constexpr std::array<std::uint16_t, 16> kTable = {
      0x07,  // Default
      0x04,  // Red
      0x0C,  // RedBright
      0x02,  // Green
      0x0A,  // GreenBright
      0x01,  // Blue
      0x09,  // BlueBright
      0x03,  // Cyan
      0x0B,  // CyanBright
      0x06,  // Yellow
      0x0E,  // YellowBright
      0x07,  // White
      0x0F,  // WhiteBright
      0x47,  // WhiteOnRed
      0x4F,  // WhiteBrightOnRed
      0x0D,  // PurpleBright
  };
  const int value = static_cast<int>(color);
  return value >= 1 && value <= 15 ? kTable[value] : kTable[0];
}

std::string AnsiSequence(std::uint16_t attribute) {
  if (attribute == 0x07) {
    return "\x1b[0m";
  }
  // ANSI numbers its colours red = 1, green = 2, blue = 4.
  int colour = 0;
  if ((attribute & kForegroundRed) != 0) {
    colour += 1;
  }
  if ((attribute & kForegroundGreen) != 0) {
    colour += 2;
  }
  if ((attribute & kForegroundBlue) != 0) {
    colour += 4;
  }
  const int base = (attribute & kForegroundIntensity) != 0 ? 90 : 30;
  std::string sequence = "\x1b[0;" + std::to_string(base + colour);
  if ((attribute & kBackgroundRed) != 0) {
    sequence += ";41";
  }
  return sequence + "m";
}

}  // namespace console
}  // namespace zorvik
