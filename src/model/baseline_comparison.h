// How a benchmark compares with its group's baseline: the ratios that the
// BASELINE line, the summary and the outputs show, computed once from the two
// entries' results.
#ifndef ZORVIK_SRC_MODEL_BASELINE_COMPARISON_H
#define ZORVIK_SRC_MODEL_BASELINE_COMPARISON_H

#include <cstdint>
#include <vector>

#include "model/entry_result.h"

namespace zorvik {
namespace model {

// The median-based ratio of per-call times, and the noise that the
// best-based and the median-based figure may differ by.
void CompareMedians(const std::vector<double>& baseline, const std::vector<double>& benchmark,
                    EntryResult& result);

// A benchmark sampled after its baseline: whole best samples compare as they
// are, unless zorvik chose the calls per sample of either (`callsChosen`),
// which then says nothing, so the ratio is per call.
void CompareOneAfterAnother(const EntryResult& baseline, EntryResult& benchmark, bool callsChosen);

// A benchmark that took its samples in rounds with its baseline: the ratio
// is per call, from the rounds that both took part in, with the bootstrap
// interval of that same figure, and beside it the median of the rounds' own
// ratios with its order-statistic interval. Of the two, the one that left
// the rounds first learns how slow the other ran in its rounds.
void CompareInRounds(EntryResult& baseline, EntryResult& benchmark, std::uint64_t seed);

// Samples from several processes: the ratio within each process, combined
// over processes, in place of the median-based ratio of all samples
// together, so that a process's own offset, shared by both entries, cancels.
// Changes nothing below two processes.
void CompareOverProcesses(const EntryResult& baseline, EntryResult& benchmark);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_BASELINE_COMPARISON_H
