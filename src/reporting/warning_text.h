// The sentence each output writes for a warning.
#ifndef ZORVIK_SRC_REPORTING_WARNING_TEXT_H
#define ZORVIK_SRC_REPORTING_WARNING_TEXT_H

#include <string>

#include "model/entry_figures.h"

namespace zorvik {
namespace report {

// One sentence: what was measured and what to do; without the entry's name.
[[nodiscard]] std::string WarningText(const model::Warning& warning);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_WARNING_TEXT_H
