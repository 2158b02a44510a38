// Sample collection: one fresh fixture per sample, fixed or automatic count.
#include "measuring/sampling.h"

#include <stdexcept>
#include <vector>

#include "measuring/clock.h"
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
  const auto elapsed = static_cast<std::uint64_t>(fixture->Run(info->getOps()));
  info->setRunTime(elapsed);
  info->incrementTotalRunTime(elapsed);
  model::ResultsOf(*info).sampleTimes.push_back(elapsed);
}  // the fixture is destroyed after the record has been updated

bool CollectSamples(std::shared_ptr<BenchmarkInfo> info, const SamplingPolicy& policy,
                    const AfterSample& afterSample) {
  // Holds its own share of the record for the whole collection.
  const auto sample = [info] { TakeSample(info); };
  const std::uint64_t planned = model::PlanOf(*info).samples;
  std::vector<std::uint64_t>& times = model::ResultsOf(*info).sampleTimes;
  const std::uint64_t start = NowMicroseconds();
  std::uint64_t taken = 0;
  std::uint64_t wall = 0;
  const auto next = [&] {
    sample();
    ++taken;
    wall = NowMicroseconds() - start;
    model::ResultsOf(*info).wallMicroseconds = wall;
    return !afterSample || afterSample(taken, wall);
  };

  if (planned != 0) {
    if (planned <= kMaximumAutoSamples) {
      times.reserve(times.size() + planned);
    }
    while (taken != planned) {
      if (!next()) {
        return false;
      }
    }
    return true;
  }

  // The time floor is tested first. The record's count is raised before each
  // sample, so at every check it equals the samples already taken.
  double timed = 0.0;
  while (timed < policy.minMicroseconds || taken < policy.minSamples) {
    if (taken == kMaximumAutoSamples ||
        (taken >= policy.minSamples &&
         static_cast<double>(wall) >= kWallTimeFactor * policy.minMicroseconds)) {
      break;
    }
    info->incrementSamples();
    if (!next()) {
      return false;
    }
    timed += static_cast<double>(times.back());
  }
  times.shrink_to_fit();  // at most 8 bytes a sample are kept
  return true;
}

}  // namespace runner
}  // namespace zorvik
