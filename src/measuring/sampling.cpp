// Sample collection: one fresh fixture per sample, fixed or automatic count.
#include "measuring/sampling.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "measuring/clock.h"
#include "measuring/sample_numbering.h"
#include "measuring/sample_figures.h"
#include "model/record_access.h"

namespace zorvik {
namespace runner {

std::shared_ptr<TestFixture> NewFixture(const BenchmarkInfo& info) {
  // The temporary factory pointer is released at the end of this statement;
  // the record still holds the factory.
  std::shared_ptr<TestFixture> fixture = info.getFactory()->MakeFixture();
  if (!fixture) {
    throw std::runtime_error("the factory of " + info.getShort() + " made no fixture");
  }
  return fixture;
}

void TakeSample(const std::shared_ptr<BenchmarkInfo>& info) {
  const std::shared_ptr<TestFixture> fixture = NewFixture(*info);
  detail::SampleNumbering::Set(*fixture, model::ResultsOf(*info).sampleTimes.size());
  const auto elapsed = static_cast<std::uint64_t>(fixture->Run(info->getOps()));
  info->setRunTime(elapsed);
  info->incrementTotalRunTime(elapsed);
  model::Results& results = model::ResultsOf(*info);
  RecordFigures(results.user, detail::SampleFiguresAccess::Of(*fixture), info->getOps(), elapsed,
                results.sampleTimes.size());
  results.sampleTimes.push_back(elapsed);
}  // the fixture is destroyed after the record has been updated

Collection::Collection(std::shared_ptr<BenchmarkInfo> record, const SamplingPolicy& policy)
    : info(std::move(record)), policy(policy), planned(model::PlanOf(*info).samples) {
  if (planned != 0 && planned <= kMaximumAutoSamples) {
    model::ResultsOf(*info).sampleTimes.reserve(planned);
  }
}

bool Collection::Done() const {
  if (planned != 0) {
    return taken == planned;
  }
  // The time floor is tested first, as a sum converted to double.
  const bool floorsMet = !(timed < policy.minMicroseconds || taken < policy.minSamples);
  return floorsMet || taken == kMaximumAutoSamples ||
         (taken >= policy.minSamples &&
          static_cast<double>(wall) >= kWallTimeFactor * policy.minMicroseconds);
}

void Collection::Next() {
  // Automatic sampling raises the record's count before each sample, so that
  // it always equals the samples taken, the failing one included.
  if (planned == 0) {
    info->incrementSamples();
  }
  const std::uint64_t start = NowMicroseconds();
  TakeSample(info);
  wall += NowMicroseconds() - start;
  ++taken;
  model::Results& results = model::ResultsOf(*info);
  results.wallMicroseconds = wall;
  timed += static_cast<double>(results.sampleTimes.back());
}

void Collection::Finish() {
  model::ResultsOf(*info).sampleTimes.shrink_to_fit();  // at most 8 bytes a sample are kept
}

bool CollectSamples(std::shared_ptr<BenchmarkInfo> info, const SamplingPolicy& policy,
                    const AfterSample& afterSample) {
  Collection collection(std::move(info), policy);
  while (!collection.Done()) {
    collection.Next();
    if (afterSample && !afterSample(collection.samplesTaken(), collection.wallMicroseconds())) {
      return false;
    }
  }
  collection.Finish();
  return true;
}

}  // namespace runner
}  // namespace zorvik
