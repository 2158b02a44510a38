// The report's colours as a --color mode and the environment choose them.
#ifndef ZORVIK_SRC_CLI_COLOR_CHOICE_H
#define ZORVIK_SRC_CLI_COLOR_CHOICE_H

#include "reporting/report.h"
#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// Auto means the console's colours, unless NO_COLOR is set and not empty.
[[nodiscard]] report::Colors ColorsFor(ColorMode mode);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_COLOR_CHOICE_H
