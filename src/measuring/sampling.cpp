// Sample collection: one fresh fixture per sample, fixed or automatic count.
#include "measuring/sampling.h"

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "measuring/instruction_counts.h"
#include "measuring/sample_figures.h"
#include "measuring/sample_numbering.h"
#include "measuring/timed_calls.h"
#include "model/record_access.h"
#include "platform/clock.h"

namespace zorvik {
namespace measuring {

namespace {

std::array<std::vector<std::uint64_t>*, 3> SwitchCounts(model::EntryResult& result) {
  return {&result.sampleInvoluntarySwitches, &result.sampleVoluntarySwitches,
          &result.sampleMigrations};
}

}  // namespace

std::shared_ptr<TestFixture> NewFixture(const BenchmarkInfo& entry) {
  // The temporary factory pointer is released at the end of this statement;
  // the entry still holds the factory.
  std::shared_ptr<TestFixture> fixture = entry.getFactory()->MakeFixture();
  if (!fixture) {
    throw std::runtime_error("the factory of " + entry.getShort() + " made no fixture");
  }
  return fixture;
}

Sampler::Sampler(const BenchmarkInfo& entry) : entry(entry) {
  const int threads = model::PlanOf(entry).threads;
  if (threads > 0) {
    team = std::make_unique<ThreadTeam>(threads);
  }
}

SampleTimes Sampler::TakeSample(std::uint64_t calls, std::uint64_t index,
                                model::UserFigures* figures, bool counted) {
  const std::shared_ptr<TestFixture> fixture = NewFixture(entry);
  detail::SampleNumbering::Set(*fixture, index);
  SampleTimes sample;
  if (model::PlanOf(entry).threads > 0) {
    if (!team) {
      throw std::logic_error("the threads of " + entry.getShort() + " were released");
    }
    sample = team->Time(*fixture, calls, counted);
  } else {
    sample = TimeCalls(*fixture, calls, counted);
  }
  if (figures != nullptr) {
    RecordFigures(*figures, detail::SampleFiguresAccess::Of(*fixture), calls, sample.nanoseconds,
                  index);
  }
  return sample;
}

std::uint64_t FixedSamples(const BenchmarkInfo& entry, const SamplingPolicy& policy) {
  const std::uint64_t declared = model::PlanOf(entry).samples;
  return declared != 0 ? declared : policy.samples;
}

Collection::Collection(const BenchmarkInfo& entry, model::EntryResult& result,
                       const SamplingPolicy& policy)
    : result(result),
      policy(policy),
      sampling(entry),
      planned(policy.countedSamples != 0 ? policy.countedSamples + 1
                                         : FixedSamples(entry, policy)) {
  // The count stands in for the plan's 0, as a declared one would.
  if (policy.countedSamples == 0 && model::PlanOf(entry).samples == 0 && policy.samples != 0) {
    result.samples = policy.samples;
  }
  if (policy.countedSamples != 0) {
    loop = EmptyLoopInstructions();
    result.loopInstructionsPerCall = loop.perCall;
  }
  if (planned != 0 && planned <= kMaximumAutoSamples) {
    result.sampleNanoseconds.reserve(result.sampleNanoseconds.size() + planned);
    result.sampleCpuNanoseconds.reserve(result.sampleCpuNanoseconds.size() + planned);
    for (std::vector<std::uint64_t>* counts : SwitchCounts(result)) {
      counts->reserve(counts->size() + planned);
    }
  }
}

bool Collection::Done() const {
  if (planned != 0) {
    return taken == planned;
  }
  // The time floor is tested first, as a sum converted to double.
  const bool floorsMet = !(timed < policy.minNanoseconds || taken < policy.minSamples);
  return floorsMet || taken == kMaximumAutoSamples ||
         (taken >= policy.minSamples &&
          static_cast<double>(wall) >= kWallTimeFactor * policy.minNanoseconds);
}

void Collection::Next() {
  // Automatic sampling raises the samples count before each sample, so that
  // it always equals the samples taken, the failing one included.
  if (planned == 0) {
    ++result.samples;
  }
  const bool counted = policy.countedSamples != 0;
  // Counted, the first sample's instructions are kept apart, and so are its
  // time and figures.
  const bool first = counted && taken == 0;
  const std::uint64_t start = NowNanoseconds();
  // The fixture is destroyed inside the sample's wall time.
  const SampleTimes sample =
      sampling.TakeSample(result.callsPerSample, result.sampleNanoseconds.size(),
                          first ? nullptr : &result.user, counted);
  const std::uint64_t spent = NowNanoseconds() - start;
  wall += spent;
  result.wallNanoseconds += spent;
  if (counted) {
    // The loop's own instructions beside its calls; never below 0, should
    // the entry's loop have been built otherwise than the library's. A
    // thread of a team counts its calls alone, without the clock's readings.
    const bool threaded = !sample.threadInstructions.empty();
    const std::uint64_t perSample = threaded ? 0 : loop.perSample;
    const std::uint64_t calls =
        sample.instructions > perSample ? sample.instructions - perSample : 0;
    if (first) {
      result.firstSampleInstructions = calls;
      ++taken;
      return;
    }
    result.sampleInstructions.push_back(calls);
    result.sampleThreadInstructions.insert(result.sampleThreadInstructions.end(),
                                           sample.threadInstructions.begin(),
                                           sample.threadInstructions.end());
    if (policy.cacheSimulated) {
      if (!sample.cache) {
        throw std::runtime_error(
            "callgrind simulated no cache (was it started with --cache-sim=yes?)");
      }
      const model::CacheAccesses accesses =
          threaded ? *sample.cache : model::Less(*sample.cache, loop.perSampleCache);
      result.sampleL1Hits.push_back(accesses.l1Hits);
      result.sampleLlHits.push_back(accesses.llHits);
      result.sampleRamHits.push_back(accesses.ramHits);
    }
  }
  result.sampleNanoseconds.push_back(sample.nanoseconds);
  result.sampleCpuNanoseconds.push_back(sample.cpuNanoseconds);
  // A sample without counts leaves the lists shorter than the samples, which
  // the figures read as no counts at all.
  if (sample.switches) {
    result.sampleInvoluntarySwitches.push_back(sample.switches->involuntary);
    result.sampleVoluntarySwitches.push_back(sample.switches->voluntary);
    result.sampleMigrations.push_back(sample.switches->migrations);
  }
  result.timeReported = result.timeReported || sample.reported;
  result.cpuHoldsPauses = result.cpuHoldsPauses || sample.cpuHoldsPauses;
  ++taken;
  timed += static_cast<double>(sample.nanoseconds);
}

void Collection::Finish() {
  sampling.Release();
  if (policy.countedSamples != 0) {
    result.samples = result.sampleNanoseconds.size();
  }
  // At most 40 bytes a sample are kept.
  result.sampleNanoseconds.shrink_to_fit();
  result.sampleCpuNanoseconds.shrink_to_fit();
  for (std::vector<std::uint64_t>* counts : SwitchCounts(result)) {
    counts->shrink_to_fit();
  }
}

void CollectSamples(std::shared_ptr<BenchmarkInfo> entry, const SamplingPolicy& policy) {
  model::EntryResult result = *model::ResultOf(*entry);
  try {
    Collection collection(*entry, result, policy);
    while (!collection.Done()) {
      collection.Next();
    }
    collection.Finish();
  } catch (...) {
    model::Publish(*entry, std::move(result));  // the earlier samples stay
    throw;
  }
  model::Publish(*entry, std::move(result));
}

}  // namespace measuring
}  // namespace zorvik
