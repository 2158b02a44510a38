// Counted instructions and cache accesses per call, over the kept samples.
#include "model/instruction_figures.h"

#include <algorithm>

#include "model/cache_accesses.h"

namespace zorvik {
namespace model {

namespace {

// Takes its values by copy, so that sorting leaves the caller's samples in the order taken. It
// needs at least one value: with none, the even branch would index before the start. An even count
// averages the middle two, so 1, 3, 10 and 20 give 6.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<double> PerCall(const std::vector<std::uint64_t>& counts, double calls) {
  std::vector<double> perCall;
  perCall.reserve(counts.size());
  for (const std::uint64_t count : counts) {
    perCall.push_back(static_cast<double>(count) / calls);
  }
  return perCall;
}

// The per-call counts of `runs` runs, each the mean over its share of the
// samples.
std::vector<double> MeansOfRuns(const std::vector<double>& perCall, std::size_t runs) {
  std::vector<double> means;
  for (std::size_t index = 0; index < runs; ++index) {
    // Multiplying before dividing spreads the remainder over the runs without gaps: 10 samples
    // over 3 runs split into [0, 3), [3, 6) and [6, 10).
    const std::size_t from = index * perCall.size() / runs;
    // With more runs than samples a share could be empty and the mean divide by zero, so each
    // takes at least one sample. Two samples over 4 runs give the first sample to runs 0 and 1 and
    // the second to runs 2 and 3.
    const std::size_t to = std::max(from + 1, (index + 1) * perCall.size() / runs);
    double sum = 0.0;
    for (std::size_t at = from; at < to && at < perCall.size(); ++at) {
      sum += perCall[at];
    }
    means.push_back(sum / static_cast<double>(to - from));
  }
  return means;
}

// Each sample's estimated cycles per call; empty without the cache
// simulation's counts for every sample.
std::vector<double> CyclesPerCall(const EntryResult& result, double calls) {
  const std::size_t samples = result.sampleInstructions.size();
  std::vector<double> cycles;
  // All three levels must match the instruction samples in length, because the loop below reads
  // them by one index. The empty result is also how callers learn that there are no cache figures
  // to give.
  if (result.sampleL1Hits.size() != samples || result.sampleLlHits.size() != samples ||
      result.sampleRamHits.size() != samples) {
    return cycles;
  }
  for (std::size_t index = 0; index < samples; ++index) {
    cycles.push_back(EstimatedCycles(static_cast<double>(result.sampleL1Hits[index]),
                                     static_cast<double>(result.sampleLlHits[index]),
                                     static_cast<double>(result.sampleRamHits[index])) /
                     calls);
  }
  return cycles;
}

// Thread `thread`'s instructions of each sample, of `threads` threads; empty
// without a count of every thread.
std::vector<std::uint64_t> ThreadCounts(const EntryResult& result, std::size_t thread,
                                        std::size_t threads) {
  const std::vector<std::uint64_t>& all = result.sampleThreadInstructions;
  std::vector<std::uint64_t> counts;
  // The division in ThreadsOf rounds down, so this product catches a list that does not divide
  // evenly: 7 counts over 3 samples give 2 threads, but 2 * 3 is not 7. Refusing zero threads also
  // keeps the stride below from being 0, which would never end.
  if (threads == 0 || all.size() != threads * result.sampleInstructions.size()) {
    return counts;
  }
  // Counts lie sample after sample, so one thread's are `threads` apart: with 2 threads and 3
  // samples, thread 1 reads positions 1, 3 and 5.
  for (std::size_t at = thread; at < all.size(); at += threads) {
    counts.push_back(all[at]);
  }
  return counts;
}

// An entry without counts per thread yields 0 here, so the callers' loops over threads do not run
// for it.
std::size_t ThreadsOf(const EntryResult& result) {
  return result.sampleInstructions.empty()
             ? 0
             : result.sampleThreadInstructions.size() / result.sampleInstructions.size();
}

}  // namespace

std::optional<InstructionFigures> InstructionsOf(const EntryResult& result) {
  const std::vector<std::uint64_t>& counts = result.sampleInstructions;
  // Everything below relies on this check: the medians and extremes need a sample, and the
  // divisions need a call.
  if (counts.empty() || result.callsPerSample == 0) {
    return std::nullopt;
  }
  const auto calls = static_cast<double>(result.callsPerSample);
  const std::vector<double> perCall = PerCall(counts, calls);
  InstructionFigures figures;
  figures.perCall = Median(perCall);
  figures.smallest = *std::min_element(perCall.begin(), perCall.end());
  figures.largest = *std::max_element(perCall.begin(), perCall.end());
  figures.samples = counts.size();
  if (result.firstSampleInstructions) {
    figures.firstPerCall = static_cast<double>(*result.firstSampleInstructions) / calls;
  }
  figures.loopPerCall = result.loopInstructionsPerCall;
  const std::size_t threads = ThreadsOf(result);
  for (std::size_t thread = 0; thread < threads; ++thread) {
    const std::vector<std::uint64_t> ofThread = ThreadCounts(result, thread, threads);
    if (ofThread.empty()) {
      // The figures per thread are all or nothing, so that a position in the list is the thread's
      // number.
      figures.threadPerCall.clear();
      break;
    }
    figures.threadPerCall.push_back(Median(PerCall(ofThread, calls)));
  }
  const std::vector<double> cycles = CyclesPerCall(result, calls);
  // Cycles exist only when each level has one count per sample, so the three medians here have
  // values to work on. The cycles' median is taken over the samples' own estimates, not computed
  // from the three medians, which may come from different samples.
  if (!cycles.empty()) {
    figures.cache = CachePerCall{Median(PerCall(result.sampleL1Hits, calls)),
                                 Median(PerCall(result.sampleLlHits, calls)),
                                 Median(PerCall(result.sampleRamHits, calls)), Median(cycles)};
  }
  return figures;
}

bool Counted(const RunResults& results) {
  return std::any_of(results.entries.begin(), results.entries.end(), [](const RunEntry& entry) {
    return !entry.result->sampleInstructions.empty();
  });
}

bool CacheCounted(const RunResults& results) {
  return std::any_of(results.entries.begin(), results.entries.end(),
                     [](const RunEntry& entry) { return !entry.result->sampleL1Hits.empty(); });
}

std::vector<double> InstructionsOfRuns(const EntryResult& result, std::size_t runs) {
  if (runs == 0 || result.sampleInstructions.empty() || result.callsPerSample == 0) {
    return {};
  }
  // Gives exactly `runs` values, each a mean of neighbouring samples, so the counts must still be
  // in the order taken.
  return MeansOfRuns(PerCall(result.sampleInstructions, static_cast<double>(result.callsPerSample)),
                     runs);
}

std::map<std::string, std::vector<double>> CountsOfRuns(const EntryResult& result,
                                                        std::size_t runs) {
  std::map<std::string, std::vector<double>> counts;
  if (runs == 0 || result.sampleInstructions.empty() || result.callsPerSample == 0) {
    return counts;
  }
  const auto calls = static_cast<double>(result.callsPerSample);
  counts["instructions"] = InstructionsOfRuns(result, runs);
  const std::size_t threads = ThreadsOf(result);
  for (std::size_t thread = 0; thread < threads; ++thread) {
    const std::vector<std::uint64_t> ofThread = ThreadCounts(result, thread, threads);
    if (!ofThread.empty()) {
      // Numbers threads from 0. An entry without counts per thread gets no such key, only the
      // total under "instructions".
      counts["instructions_thread_" + std::to_string(thread)] =
          MeansOfRuns(PerCall(ofThread, calls), runs);
    }
  }
  const std::vector<double> cycles = CyclesPerCall(result, calls);
  if (!cycles.empty()) {
    // The four cache keys appear together or not at all, each with one value per run like the
    // instructions.
    counts["l1_hits"] = MeansOfRuns(PerCall(result.sampleL1Hits, calls), runs);
    counts["ll_hits"] = MeansOfRuns(PerCall(result.sampleLlHits, calls), runs);
    counts["ram_hits"] = MeansOfRuns(PerCall(result.sampleRamHits, calls), runs);
    counts["estimated_cycles"] = MeansOfRuns(cycles, runs);
  }
  return counts;
}

}  // namespace model
}  // namespace zorvik
