// The choice of colours for zorvik::Main's and zorvik-compare's output.
#include "cli/color_choice.h"

#include <cstdlib>

namespace zorvik {
namespace cli {

report::Colors ColorsFor(ColorMode mode) {
  switch (mode) {
    case ColorMode::Always:
      return report::Colors::Always;
    case ColorMode::Never:
      return report::Colors::Never;
    case ColorMode::Auto:
      break;
  }
  const char* noColor = std::getenv("NO_COLOR");
  return noColor != nullptr && *noColor != '\0' ? report::Colors::Never : report::Colors::Terminal;
}

}  // namespace cli
}  // namespace zorvik
