// The sentence each output writes for a warning.
#ifndef ZORVIK_SRC_REPORTING_WARNING_TEXT_H
#define ZORVIK_SRC_REPORTING_WARNING_TEXT_H

#include <string>

#include "model/complexity.h"
#include "model/entry_figures.h"

namespace zorvik {
namespace report {

// One sentence: what was measured and what to do; without the entry's name.
[[nodiscard]] std::string WarningText(const model::Warning& warning);

// A complexity fit's point furthest off: "furthest off 1.08x, at N = 16".
[[nodiscard]] std::string FurthestPointText(const model::Fit& fit);
// Why a fit is flagged (model::PoorFit), or empty: "over only 3 points, too
// few to tell the curves apart", "fits no curve well".
[[nodiscard]] std::string FitFlawText(const model::Fit& fit);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_WARNING_TEXT_H
