// zorvik's sampling and the hand-written loop's, one body at a time.
#include "both_loops.h"

#include <limits>

#include "measuring/sampling.h"
#include "model/record_access.h"
#include "zorvik/benchmark_info.h"

namespace zorvik_bench {

// `ops` must be the real, non-zero number of calls per sample: the best time is divided by this
// argument, not by a count read back from the record.
double ZorvikNanoseconds(const std::shared_ptr<zorvik::Factory>& factory, std::uint64_t samples,
                         std::uint64_t ops) {
  auto record = std::make_shared<zorvik::BenchmarkInfo>("Overhead", "body", samples, ops, factory);
  zorvik::measuring::CollectSamples(record);
  return static_cast<double>(zorvik::model::BestNanoseconds(*zorvik::model::ResultOf(*record))) /
         static_cast<double>(ops);
}

double HandNanoseconds(HandBody* body, std::uint64_t samples, std::uint64_t ops, bool inlined) {
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t total = 0;
  std::uint64_t taken = 0;
  const auto sample = [&] {
    const std::uint64_t t = inlined ? body->TimeInlined(ops) : TimeHandLoop(body, ops);
    best = t < best ? t : best;
    total += t;
    ++taken;
  };
  // Zero samples selects the automatic mode.
  if (samples != 0) {
    while (taken < samples) {
      sample();
    }
  } else {
    // The floors of zorvik's automatic sampling, as its default policy has them.
    const zorvik::measuring::SamplingPolicy policy;
    // Both floors must be met, and `total` sums sample times, not elapsed time: 10 ms samples run
    // on to 100 of them, 100 ms samples stop at 30, after 3 s.
    while (static_cast<double>(total) < policy.minNanoseconds || taken < policy.minSamples) {
      sample();
    }
  }
  // Converting before the division keeps fractions: 1500 ns over 1000 calls gives 1.5.
  return static_cast<double>(best) / static_cast<double>(ops);
}

}  // namespace zorvik_bench
