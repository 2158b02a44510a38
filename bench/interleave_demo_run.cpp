// The demo's two bodies in one group, its sine baseline and its random
// benchmark, with table 1's calls per sample, through zorvik::Main: staged, or
// with --interleave in shuffled rounds. Reports the benchmark's ratio per call
// to the baseline, and its interval when the two took their samples in rounds,
// and the median of the rounds' ratios with its order-statistic interval.
#include <memory>

#include "body_fixtures.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

// Arguments: [--smoke] [--interleave].
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  zorvik::Options options;
  options.interleave = HasFlag(argc, argv, "--interleave");
  options.summary = false;
  options.color = zorvik::ColorMode::Never;

  // kBodies[1] is the sine of the constant, kBodies[2] the random body.
  zorvik::RegisterBaseline("Demo", "Baseline", SamplesFor(smoke), OpsFor(kBodies[1].ops, smoke),
                           std::make_shared<zorvik::GenericFactory<SineFixture>>());
  const auto benchmark =
      zorvik::RegisterTest("Demo", "Complex1", SamplesFor(smoke), OpsFor(kBodies[2].ops, smoke),
                           std::make_shared<zorvik::GenericFactory<RandomFixture>>());
  const int status = zorvik::Main(options);
  if (status != 0 || !benchmark->getPerCallRatio()) {
    return 1;
  }
  PrintResult("ratio", *benchmark->getPerCallRatio());
  if (const auto interval = benchmark->getPerCallRatioInterval()) {
    PrintResult("low", interval->first);
    PrintResult("high", interval->second);
  }
  PrintResult("median_ratio", *benchmark->getMedianRatio());
  if (const auto interval = benchmark->getMedianRatioInterval()) {
    PrintResult("median_low", interval->first);
    PrintResult("median_high", interval->second);
  }
  return 0;
}
