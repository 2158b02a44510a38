// zorvik's figures for the three bodies: one whole zorvik::Run over three
// entries, each figure read back from its record as the best sample per call.
#include <cstdint>
#include <memory>
#include <vector>

#include "bodies.h"
#include "body_fixtures.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

template <class T>
std::shared_ptr<zorvik::Factory> MakeFactory() {
  return std::make_shared<zorvik::GenericFactory<T>>();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  const std::shared_ptr<zorvik::Factory> factories[] = {
      MakeFactory<EmptyFixture>(), MakeFactory<SineFixture>(), MakeFactory<RandomFixture>()};
  static_assert(sizeof(factories) / sizeof(factories[0]) == sizeof(kBodies) / sizeof(kBodies[0]),
                "one fixture per body");

  std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> records;
  for (std::size_t i = 0; i < sizeof(kBodies) / sizeof(kBodies[0]); ++i) {
    records.push_back(zorvik::RegisterTest("Agreement", kBodies[i].key, SamplesFor(smoke),
                                           OpsFor(kBodies[i].ops, smoke), factories[i]));
  }

  zorvik::Run(argc, argv);

  for (const auto& record : records) {
    PrintResult(record->getTestName(), static_cast<double>(record->getRunTime()) * 1000.0 /
                                           static_cast<double>(record->getOps()));
  }
  return 0;
}
