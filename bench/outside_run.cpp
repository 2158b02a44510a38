// A run of the demo's four entries, with fewer calls per sample, that reports
// the sum of every entry's summed sample time after zorvik::Run. The table
// program sets it against the process's wall time.
#include <cstdint>
#include <memory>
#include <vector>

#include "bodies.h"
#include "body_fixtures.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  const std::uint64_t ops = OpsFor(kDemoOps, smoke);
  const auto sine = std::make_shared<zorvik::GenericFactory<SineFixture>>();
  const auto random = std::make_shared<zorvik::GenericFactory<RandomFixture>>();

  // The demo's table: automatic, automatic, one sample, sixty samples.
  const std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> records = {
      zorvik::RegisterBaseline("ZorvikBenchTest", "Baseline", 0, ops, sine),
      zorvik::RegisterTest("ZorvikBenchTest", "Complex1", 0, ops, random),
      zorvik::RegisterTest("ZorvikBenchTest", "Complex2", 1, ops, random),
      zorvik::RegisterTest("ZorvikBenchTest", "Complex3", 60, ops, random)};

  zorvik::Run(argc, argv);

  std::uint64_t sampled = 0;
  std::uint64_t samples = 0;
  for (const auto& record : records) {
    sampled += record->getTotalRunTime();
    samples += record->getSamples();
  }
  PrintResult("sampled_us", static_cast<double>(sampled));
  PrintResult("samples", static_cast<double>(samples));
  return 0;
}
