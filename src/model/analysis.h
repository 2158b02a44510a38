// What a run's outputs show beyond its results, worked out once after it.
#ifndef ZORVIK_SRC_MODEL_ANALYSIS_H
#define ZORVIK_SRC_MODEL_ANALYSIS_H

#include <vector>

#include "model/entry_figures.h"
#include "model/families.h"
#include "model/run_results.h"

namespace zorvik {
namespace model {

struct Analysis {
  // One for each of the results' entries, in the same order.
  std::vector<EntryFigures> figures;
  // The families with enough members, and the curve that fits each.
  std::vector<FamilyFit> families;
};

[[nodiscard]] Analysis Analyze(const RunResults& results);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_ANALYSIS_H
