// The report's colours as a --color mode and the environment choose them.
#ifndef ZORVIK_SRC_CLI_COLOR_CHOICE_H
#define ZORVIK_SRC_CLI_COLOR_CHOICE_H

#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// The colours the report gets for `mode`: Auto becomes Never when NO_COLOR is
// set and not empty.
[[nodiscard]] ColorMode ColorsFor(ColorMode mode);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_COLOR_CHOICE_H
