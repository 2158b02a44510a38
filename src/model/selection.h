// The entries that a filter selects.
#ifndef ZORVIK_SRC_MODEL_SELECTION_H
#define ZORVIK_SRC_MODEL_SELECTION_H

#include <string>
#include <unordered_set>

#include "model/registry.h"

namespace zorvik {
namespace model {

struct Selection {
  std::unordered_set<const BenchmarkInfo*> entries;
  // In list order: the selected baselines, then the selected benchmarks.
  BenchmarkRegistry::List baselines;
  BenchmarkRegistry::List benchmarks;
};

// The entries whose Group.Name contains a match of `filter` (a leading '-'
// inverts it; empty selects everything), and the baseline that each selected
// benchmark compares with. Throws PatternError for a pattern that NamePattern
// does not take.
[[nodiscard]] Selection Select(const std::string& filter);

// How many entries `filter` would select if it ignored case: for a filter
// that selects none, whether case alone is why. 0 for an inverted filter or
// one with escapes, whose meaning changes with case (\d, \D).
[[nodiscard]] std::size_t SelectedIgnoringCase(const std::string& filter);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_SELECTION_H
