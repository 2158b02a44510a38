// The learning case under zorvik: the lookup family with kAutoOps, its keys
// the same in every sample (a constant seed, as a fixture seeded with one
// draws them) or drawn per sample (SampleSeed()), through zorvik::Main.
// Reports per size the best and the median time per call, whether the summary
// warned that the body learns its inputs, and the median sample length
// against --sample-time.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lookup_bodies.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

template <bool kVaried>
class Lookups : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    sorted = zorvik_bench::SortedEvens(Arg());
    keys = zorvik_bench::LookupKeys(Arg(), kVaried ? SampleSeed() : 12345);
  }

 protected:
  std::size_t Next() {
    const std::size_t found = zorvik_bench::LowerBound(sorted, keys[turn]);
    turn = turn + 1 == keys.size() ? 0 : turn + 1;
    return found;
  }

 private:
  std::vector<int> sorted;
  std::vector<int> keys;
  std::size_t turn = 0;
};

using FixedKeys = Lookups<false>;
using VariedKeys = Lookups<true>;

}  // namespace

DECLARE_BENCHMARK_PF(Lookup, Fixed, FixedKeys, 0, zorvik::kAutoOps, zorvik::Range(256, 4096, 2)) {
  zorvik::DoNotOptimize(Next());
}

DECLARE_BENCHMARK_PF(Lookup, Varied, VariedKeys, 0, zorvik::kAutoOps, zorvik::Range(256, 4096, 2)) {
  zorvik::DoNotOptimize(Next());
}

// Arguments: [--smoke] [--short]: --short samples of 200 us, which repeat the
// keys a few dozen times where the default 10 ms repeat them a thousand.
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  zorvik::Options options;
  options.color = zorvik::ColorMode::Never;
  if (HasFlag(argc, argv, "--short")) {
    options.sampleTimeSeconds = 0.0002;
  }
  if (IsSmoke(argc, argv)) {
    options.minTimeSeconds = 0.001;
    options.minSamples = 2;
    options.sampleTimeSeconds = 0.0001;
  }
  std::ostringstream report;
  std::streambuf* const previous = std::cout.rdbuf(report.rdbuf());
  const int status = zorvik::Main(options);
  std::cout.rdbuf(previous);
  if (status != 0) {
    std::cerr << report.str();
    return 1;
  }
  const std::string text = report.str();
  for (const auto* handles :
       {&ZorvikUserBenchmark_Lookup_Fixed_handles, &ZorvikUserBenchmark_Lookup_Varied_handles}) {
    for (const auto& record : *handles) {
      const std::string key = record->getShort();
      std::vector<double> perCall;
      std::vector<std::uint64_t> samples = record->getSampleTimes();
      for (const std::uint64_t sample : samples) {
        perCall.push_back(static_cast<double>(sample) * 1000.0 /
                          static_cast<double>(record->getOps()));
      }
      std::sort(perCall.begin(), perCall.end());
      std::sort(samples.begin(), samples.end());
      PrintResult(key + ".best_ns", perCall.front());
      PrintResult(key + ".median_ns", perCall[perCall.size() / 2]);
      PrintResult(key + ".sample_us", static_cast<double>(samples[samples.size() / 2]));
      PrintResult(key + ".learns",
                  text.find("! " + key + ": its samples got steadily faster") != std::string::npos
                      ? 1.0
                      : 0.0);
    }
  }
  PrintResult("target_us", options.sampleTimeSeconds * 1e6);
  return 0;
}
