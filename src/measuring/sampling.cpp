// Sample collection: one fresh fixture per sample, fixed or automatic count.
#include "measuring/sampling.h"

#include <stdexcept>
#include <utility>

#include "measuring/sample_figures.h"
#include "measuring/sample_numbering.h"
#include "measuring/timed_calls.h"
#include "model/record_access.h"
#include "platform/clock.h"

namespace zorvik {
namespace measuring {

std::shared_ptr<TestFixture> NewFixture(const BenchmarkInfo& info) {
  // The temporary factory pointer is released at the end of this statement;
  // the record still holds the factory.
  std::shared_ptr<TestFixture> fixture = info.getFactory()->MakeFixture();
  if (!fixture) {
    throw std::runtime_error("the factory of " + info.getShort() + " made no fixture");
  }
  return fixture;
}

std::uint64_t TakeSample(const BenchmarkInfo& info, std::uint64_t calls) {
  return Sampler(info).Take(calls).nanoseconds;
}

Sampler::Sampler(const BenchmarkInfo& info) : info(info) {
  const int threads = model::PlanOf(info).threads;
  if (threads > 0) {
    team = std::make_unique<ThreadTeam>(threads);
  }
}

SampleTimes Sampler::Take(std::uint64_t calls, std::uint64_t index) {
  const std::shared_ptr<TestFixture> fixture = NewFixture(info);
  detail::SampleNumbering::Set(*fixture, index);
  return Time(*fixture, calls);
}

SampleTimes Sampler::Time(TestFixture& fixture, std::uint64_t calls) {
  if (model::PlanOf(info).threads > 0) {
    if (!team) {
      throw std::logic_error("the threads of " + info.getShort() + " were released");
    }
    return team->Time(fixture, calls);
  }
  return TimeCalls(fixture, calls);
}

Collection::Collection(const BenchmarkInfo& info, model::EntryResult& result,
                       const SamplingPolicy& policy)
    : info(info),
      result(result),
      policy(policy),
      samples(info),
      planned(model::PlanOf(info).samples) {
  if (planned != 0 && planned <= kMaximumAutoSamples) {
    result.sampleNanoseconds.reserve(result.sampleNanoseconds.size() + planned);
    result.sampleCpuNanoseconds.reserve(result.sampleCpuNanoseconds.size() + planned);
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
  const std::uint64_t start = NowNanoseconds();
  SampleTimes sample;
  {
    const std::shared_ptr<TestFixture> fixture = NewFixture(info);
    const std::size_t index = result.sampleNanoseconds.size();
    detail::SampleNumbering::Set(*fixture, index);
    sample = samples.Time(*fixture, result.callsPerSample);
    RecordFigures(result.user, detail::SampleFiguresAccess::Of(*fixture), result.callsPerSample,
                  sample.nanoseconds, index);
  }  // the fixture is destroyed inside the sample's wall time
  const std::uint64_t spent = NowNanoseconds() - start;
  wall += spent;
  result.wallNanoseconds += spent;
  result.sampleNanoseconds.push_back(sample.nanoseconds);
  result.sampleCpuNanoseconds.push_back(sample.cpuNanoseconds);
  result.timeReported = result.timeReported || sample.reported;
  ++taken;
  timed += static_cast<double>(sample.nanoseconds);
}

void Collection::Finish() {
  samples.Release();
  // At most 16 bytes a sample are kept.
  result.sampleNanoseconds.shrink_to_fit();
  result.sampleCpuNanoseconds.shrink_to_fit();
}

bool CollectSamples(const std::shared_ptr<BenchmarkInfo>& info, const SamplingPolicy& policy,
                    const AfterSample& afterSample) {
  model::EntryResult result = *model::ResultOf(*info);
  bool complete = true;
  try {
    Collection collection(*info, result, policy);
    while (!collection.Done()) {
      collection.Next();
      if (afterSample && !afterSample(collection.samplesTaken(), collection.wallNanoseconds())) {
        complete = false;
        break;
      }
    }
    collection.Finish();
  } catch (...) {
    model::Publish(*info, std::move(result));  // the earlier samples stay
    throw;
  }
  model::Publish(*info, std::move(result));
  return complete;
}

}  // namespace measuring
}  // namespace zorvik
