// The console character attribute of each colour, shared by both console layers.
#ifndef ZORVIK_SRC_PLATFORM_CONSOLE_ATTRIBUTE_H
#define ZORVIK_SRC_PLATFORM_CONSOLE_ATTRIBUTE_H

#include <cstdint>
#include <string>

#include "zorvik/console.h"

namespace zorvik {
namespace console {

// Bits of a Windows console attribute word.
constexpr std::uint16_t kForegroundBlue = 0x01;
constexpr std::uint16_t kForegroundGreen = 0x02;
constexpr std::uint16_t kForegroundRed = 0x04;
constexpr std::uint16_t kForegroundIntensity = 0x08;
constexpr std::uint16_t kBackgroundRed = 0x40;

// The attribute for a colour; 0x07, light grey on black, for Default and for
// every value outside 1 to 15.
[[nodiscard]] std::uint16_t ConsoleAttribute(ConsoleColor color) noexcept;

// The ANSI control sequence that shows an attribute on a terminal: the same
// lit components, brightness and background. 0x07 selects the terminal's own
// default colours.
[[nodiscard]] std::string AnsiSequence(std::uint16_t attribute);

}  // namespace console
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_CONSOLE_ATTRIBUTE_H
