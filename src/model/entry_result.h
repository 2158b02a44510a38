// What one run measured of one entry: a value, made by the runner and handed
// on whole.
#ifndef ZORVIK_SRC_MODEL_ENTRY_RESULT_H
#define ZORVIK_SRC_MODEL_ENTRY_RESULT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/user_figures.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace model {

struct EntryResult {
  EntryState state = EntryState::NotRun;
  // The samples count that getSamples shows: the plan's fixed count, or the
  // samples taken so far under automatic sampling.
  std::uint64_t samples = 0;
  // The plan's calls per sample, or the number that calibration chose.
  std::uint64_t callsPerSample = 0;
  // Every sample in the order taken, in clock nanoseconds.
  std::vector<std::uint64_t> sampleNanoseconds;
  // The process's CPU time over each sample's timed span, all its threads
  // together, in nanoseconds: one for each of sampleNanoseconds.
  std::vector<std::uint64_t> sampleCpuNanoseconds;
  // The body reported its calls' times (SetCallTime): the samples hold the
  // sums of the times reported instead of the clock's.
  bool timeReported = false;
  // The samples' CPU times hold spans that their times leave out (a Google
  // Benchmark loop's paused spans): a CPU time above the time is no warning.
  bool cpuHoldsPauses = false;
  // Beside sampleNanoseconds, the index of the worker process each sample
  // came from, each process's samples together; empty when one process took
  // them all.
  std::vector<std::size_t> sampleProcesses;
  // Wall time of the collection, untimed work included.
  std::uint64_t wallNanoseconds = 0;
  // A baseline's best sample in whole microseconds, which its group's BASELINE
  // lines divide by; 1 for any other entry.
  std::uint64_t baselineUnit = 1;
  // As the BASELINE line prints it, and per call, for a benchmark compared
  // with its group's baseline.
  std::optional<double> baselineRatio;
  std::optional<double> perCallRatio;
  // With samples taken in rounds: the bootstrap interval of perCallRatio.
  std::optional<std::pair<double, double>> perCallRatioInterval;
  // The median-based per-call ratio: in rounds the median of the rounds'
  // ratios, with its order-statistic interval and that interval's coverage;
  // otherwise the median time per call over the baseline's.
  std::optional<double> medianRatio;
  std::optional<std::pair<double, double>> medianRatioInterval;
  double medianRatioConfidence = 0.0;
  // How far the best-based and the median-based ratio may differ as noise:
  // the two entries' median absolute deviations over their medians, summed.
  std::optional<double> ratioSpread;
  // With samples taken in rounds, for an entry that left them before an entry
  // it was compared with: how much slower that entry ran in this one's rounds
  // than at its best (the largest such figure).
  std::optional<double> slowRounds;
  // Counted under callgrind (--measure=instructions): the instructions of each
  // sample's calls, one for each of sampleNanoseconds, the loop's own per
  // sample (the clock's readings) taken off; empty when nothing was counted.
  std::vector<std::uint64_t> sampleInstructions;
  // The first sample's, left out of the samples: it pays for lazy binding
  // and first touches of memory, once.
  std::optional<std::uint64_t> firstSampleInstructions;
  // What the loop itself adds to each call, counted on an empty body; part
  // of the calls' instructions above.
  std::optional<double> loopInstructionsPerCall;
  // For an entry whose calls zorvik chose: the median of a few lone calls,
  // each timed right after the branch predictor was scrubbed, in clock
  // nanoseconds, the clock's own cost included; what one call costs on work
  // the processor has not learnt (measuring/lone_calls.h).
  std::optional<double> loneCallNanoseconds;
  // Counted with the cache simulation (--measure=cache): each kept sample's
  // accesses by the level that served them (cache_accesses.h), the loop's own
  // per sample taken off, one for each of sampleInstructions; empty otherwise.
  std::vector<std::uint64_t> sampleL1Hits;
  std::vector<std::uint64_t> sampleLlHits;
  std::vector<std::uint64_t> sampleRamHits;
  // Counted on an entry's threads: each kept sample's instructions of each
  // thread, in thread order, sample after sample; sampleInstructions holds
  // their sums. Empty for an entry on one thread.
  std::vector<std::uint64_t> sampleThreadInstructions;
  // Beside sampleNanoseconds, what the system did to the measuring thread
  // over each sample's timed span: how often it took the CPU from the thread,
  // how often the thread gave it up, and how often it moved the thread to
  // another CPU. Empty where the system counts none.
  std::vector<std::uint64_t> sampleInvoluntarySwitches;
  std::vector<std::uint64_t> sampleVoluntarySwitches;
  std::vector<std::uint64_t> sampleMigrations;
  std::string failure;
  // A failed entry whose body asked to be left out (zorvik::SkipEntry): its
  // FAILED line and failure stay, but it fails neither the run nor the gate.
  bool skipped = false;
  // Throughput, counters and label, as the fixtures gave them.
  UserFigures user;
};

// "G.N -- Auto Run, 7100000 ops per run." and its variants, of the result's
// samples and calls per sample: the record's long description.
[[nodiscard]] std::string Description(const std::string& shortName, const EntryResult& result);

// The best sample, or UINT64_MAX before the first.
// "ran", "failed", "skipped" or "not run", as the outputs and the store name
// an entry's state.
[[nodiscard]] const char* StateText(EntryState state);
[[nodiscard]] std::uint64_t BestNanoseconds(const EntryResult& result);
// The report's whole microseconds: each sample's nanoseconds rounded down, so
// that the best is the smallest and the total the sum of what the samples show.
[[nodiscard]] std::uint64_t Microseconds(std::uint64_t nanoseconds);
[[nodiscard]] std::uint64_t BestMicroseconds(const EntryResult& result);
[[nodiscard]] std::uint64_t TotalMicroseconds(const EntryResult& result);
[[nodiscard]] std::vector<std::uint64_t> SampleMicroseconds(const EntryResult& result);
// Nanoseconds per call of each sample.
[[nodiscard]] std::vector<double> PerCallNanoseconds(const EntryResult& result);
// CPU nanoseconds per call of each sample, all threads' CPU time together.
[[nodiscard]] std::vector<double> PerCallCpuNanoseconds(const EntryResult& result);
// The calls per sample that the entry used: 0 for an entry declared with
// kAutoOps that failed or stopped before its calls were chosen.
[[nodiscard]] std::uint64_t CallsUsed(const EntryResult& result);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_ENTRY_RESULT_H
