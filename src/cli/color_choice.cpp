// The choice of colours for zorvik::Main's and zorvik-compare's output.
#include "cli/color_choice.h"

#include <cstdlib>

namespace zorvik {
namespace cli {

ColorMode ColorsFor(ColorMode mode) {
  if (mode != ColorMode::Auto) {
    return mode;
  }
  const char* noColor = std::getenv("NO_COLOR");
  return noColor != nullptr && *noColor != '\0' ? ColorMode::Never : ColorMode::Auto;
}

}  // namespace cli
}  // namespace zorvik
