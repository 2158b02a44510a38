// Interrupted samples: an involuntary switch or a migration in the timed span.
#include "model/interrupted_samples.h"

#include <algorithm>

namespace zorvik {
namespace model {

namespace {

// A list beside the samples loses the same items; one of another length
// (counts a process did not give, say) is left as it is.
template <typename Item>
void Keep(std::vector<Item>& items, const std::vector<bool>& leftOut) {
  if (items.size() != leftOut.size()) {
    return;
  }
  // Compacts in place: `kept` never runs ahead of `index`, so no item is overwritten before it has
  // been read. With {5, 6, 7} and only the middle one marked, 7 moves to slot 1 and the resize
  // leaves {5, 7}.
  std::size_t kept = 0;
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (!leftOut[index]) {
      items[kept++] = items[index];
    }
  }
  items.resize(kept);
}

}  // namespace

// All three lists must be as long as the times, which lets InterruptedSamples index them without
// further checks. An entry without samples gives false.
bool SwitchesCounted(const EntryResult& result) {
  const std::size_t samples = result.sampleNanoseconds.size();
  return samples != 0 && result.sampleInvoluntarySwitches.size() == samples &&
         result.sampleVoluntarySwitches.size() == samples &&
         result.sampleMigrations.size() == samples;
}

std::vector<bool> InterruptedSamples(const EntryResult& result) {
  std::vector<bool> interrupted;
  if (!SwitchesCounted(result)) {
    return interrupted;
  }
  interrupted.reserve(result.sampleNanoseconds.size());
  for (std::size_t index = 0; index < result.sampleNanoseconds.size(); ++index) {
    interrupted.push_back(result.sampleInvoluntarySwitches[index] != 0 ||
                          result.sampleMigrations[index] != 0);
  }
  return interrupted;
}

// Zero means either that no sample was interrupted or that there are no counts; SwitchesCounted
// tells the two apart.
std::size_t InterruptedCount(const EntryResult& result) {
  const std::vector<bool> interrupted = InterruptedSamples(result);
  return static_cast<std::size_t>(std::count(interrupted.begin(), interrupted.end(), true));
}

EntryResult WithoutSamples(const EntryResult& result, const std::vector<bool>& leftOut) {
  EntryResult kept = result;
  // The empty mask that InterruptedSamples gives without counts ends here when there are samples,
  // so the copy goes back unchanged.
  if (leftOut.size() != result.sampleNanoseconds.size()) {
    return kept;
  }
  Keep(kept.sampleNanoseconds, leftOut);
  Keep(kept.sampleCpuNanoseconds, leftOut);
  Keep(kept.sampleProcesses, leftOut);
  Keep(kept.sampleInstructions, leftOut);
  Keep(kept.sampleL1Hits, leftOut);
  Keep(kept.sampleLlHits, leftOut);
  Keep(kept.sampleRamHits, leftOut);
  Keep(kept.sampleInvoluntarySwitches, leftOut);
  Keep(kept.sampleVoluntarySwitches, leftOut);
  Keep(kept.sampleMigrations, leftOut);
  for (auto& counter : kept.user.counters) {
    Keep(counter.second.values, leftOut);
  }
  // Taken from the times, whose length was checked against the mask above, so the count matches
  // what was kept.
  kept.samples = kept.sampleNanoseconds.size();
  return kept;
}

}  // namespace model
}  // namespace zorvik
