// Sample collection: one fresh fixture per sample, fixed or automatic count.
#include "measuring/sampling.h"

#include "reporting/report.h"

namespace zorvik {
namespace runner {

void TakeSample(const std::shared_ptr<BenchmarkInfo>& info) {
  // The temporary factory pointer is released at the end of this statement;
  // the record still holds the factory.
  const std::shared_ptr<TestFixture> fixture = info->getFactory()->MakeFixture();
  const auto elapsed = static_cast<std::uint64_t>(fixture->Run(info->getOps()));
  info->setRunTime(elapsed);
  info->incrementTotalRunTime(elapsed);
}  // the fixture is destroyed after the record has been updated

void CollectSamples(std::shared_ptr<BenchmarkInfo> info) {
  // Holds its own share of the record for the whole collection.
  const auto sample = [info] { TakeSample(info); };

  if (info->getSamples() != 0) {
    for (std::uint64_t left = info->getSamples(); left != 0; --left) {
      sample();
    }
    return;
  }

  // The time floor is tested first. The count is raised before each sample,
  // so at every check it equals the samples already taken.
  while (static_cast<double>(info->getTotalRunTime()) < kMinimumAutoMicroseconds ||
         info->getSamples() < kMinimumAutoSamples) {
    info->incrementSamples();
    sample();
  }
  report::PrintAuto(info);
}

}  // namespace runner
}  // namespace zorvik
