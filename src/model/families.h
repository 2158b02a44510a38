// Parameterised families of a run, and the complexity that fits each.
#ifndef ZORVIK_SRC_MODEL_FAMILIES_H
#define ZORVIK_SRC_MODEL_FAMILIES_H

#include <cstdint>
#include <string>
#include <vector>

#include "model/complexity.h"
#include "model/run_results.h"

namespace zorvik {
namespace model {

// What a family's members are fitted by: their best sample's time per call,
// or, counted under callgrind, their instructions per call.
enum class FamilyFigure { BestTime, Instructions };

struct FamilyFit {
  // "Group.Name", without "/VALUE"; over several lists "Group.Name/N/4", N
  // in place of the first value, which the fit runs along.
  std::string name;
  EntryKind kind;
  // The members fitted, in run order: their values and best sample / calls in
  // nanoseconds.
  std::vector<std::int64_t> values;
  std::vector<double> nanosecondsPerCall;
  Fit fit;
  bool poor;  // PoorFit(fit)
};

// The families of the entries that ran (same group, kind and family name), in
// the order of their first member, each fitted against N with FitComplexity.
// A family over several lists is fitted along the first list's values, once
// for each combination of the other lists' values. A family registered twice
// under one name is fitted as two.
// Only members with a value of 1 or more and at least one call per sample
// count, and a family needs three of them; others are left out. A fit over
// three is flagged (PoorFit).
// By FamilyFigure::Instructions, the members are those with counts, and
// nanosecondsPerCall holds their instructions per call.
[[nodiscard]] std::vector<FamilyFit> FitFamilies(const RunResults& results,
                                                 FamilyFigure figure = FamilyFigure::BestTime);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_FAMILIES_H
