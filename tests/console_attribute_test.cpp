// The attribute of every colour, which both console layers use, and the
// terminal sequence that shows it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/console_attribute.h"

namespace {

using zorvik::console::AnsiSequence;
using zorvik::console::ConsoleAttribute;
using zorvik::console::ConsoleColor;

struct ColourCase {
  int value;
  std::uint16_t attribute;
  const char* ansi;
};

// Every value from -1 to 16: the console attribute and the terminal sequence
// that shows the same components, brightness and background.
const ColourCase kColours[] = {
    {-1, 0x07, "\x1b[0m"},       {0, 0x07, "\x1b[0m"},     {1, 0x04, "\x1b[0;31m"},
    {2, 0x0C, "\x1b[0;91m"},     {3, 0x02, "\x1b[0;32m"},  {4, 0x0A, "\x1b[0;92m"},
    {5, 0x01, "\x1b[0;34m"},     {6, 0x09, "\x1b[0;94m"},  {7, 0x03, "\x1b[0;36m"},
    {8, 0x0B, "\x1b[0;96m"},     {9, 0x06, "\x1b[0;33m"},  {10, 0x0E, "\x1b[0;93m"},
    {11, 0x07, "\x1b[0m"},       {12, 0x0F, "\x1b[0;97m"}, {13, 0x47, "\x1b[0;37;41m"},
    {14, 0x4F, "\x1b[0;97;41m"}, {15, 0x0D, "\x1b[0;95m"}, {16, 0x07, "\x1b[0m"},
};

TEST(ConsoleAttribute, FollowsTheColourTable) {
  for (const ColourCase& c : kColours) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(c.value)), c.attribute);
    EXPECT_EQ(AnsiSequence(c.attribute), c.ansi);
  }
  EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(-1000)), 0x07);
  EXPECT_EQ(ConsoleAttribute(static_cast<ConsoleColor>(1000)), 0x07);
}

}  // namespace
