// What an entry's counted instructions show: per call, with the first
// sample and the loop's own cost beside, and whether the samples agree.
#ifndef ZORVIK_SRC_MODEL_INSTRUCTION_FIGURES_H
#define ZORVIK_SRC_MODEL_INSTRUCTION_FIGURES_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/entry_result.h"
#include "model/run_results.h"

namespace zorvik {
namespace model {

// Accesses per call by the level that served them, and the cycles that the
// cost model charges for them (EstimatedCycles): each the median over the
// kept samples.
struct CachePerCall {
  double l1Hits = 0.0;
  double llHits = 0.0;
  double ramHits = 0.0;
  double estimatedCycles = 0.0;
};

struct InstructionFigures {
  // The median of the kept samples' instructions per call, their smallest
  // and largest; NaN without counts.
  double perCall = 0.0;
  double smallest = 0.0;
  double largest = 0.0;
  std::size_t samples = 0;
  // The first sample's per call, left out of the figures above.
  std::optional<double> firstPerCall;
  std::optional<double> loopPerCall;
  // Counted with the cache simulation.
  std::optional<CachePerCall> cache;
  // Counted on an entry's threads: each thread's median instructions per
  // call, in thread order; perCall is their threads' sum. Empty on one thread.
  std::vector<double> threadPerCall;
  // Every kept sample counted the same: a body that depends on no data,
  // time or address.
  [[nodiscard]] bool agree() const { return samples != 0 && smallest == largest; }
};

// Empty for an entry without counts, or without calls.
[[nodiscard]] std::optional<InstructionFigures> InstructionsOf(const EntryResult& result);

// Whether any entry of the run was counted, and with the cache simulation.
[[nodiscard]] bool Counted(const RunResults& results);
[[nodiscard]] bool CacheCounted(const RunResults& results);

// Instructions per call of `runs` runs, each the mean over its share of the
// samples, as the JSON's iteration runs group them.
[[nodiscard]] std::vector<double> InstructionsOfRuns(const EntryResult& result, std::size_t runs);

// The same for every count of the entry, by the name of its user counter:
// "instructions", and with the cache simulation "l1_hits", "ll_hits",
// "ram_hits" and "estimated_cycles"; on an entry's threads, each thread's
// as "instructions_thread_K", K from 0.
[[nodiscard]] std::map<std::string, std::vector<double>> CountsOfRuns(const EntryResult& result,
                                                                      std::size_t runs);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_INSTRUCTION_FIGURES_H
