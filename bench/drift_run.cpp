// Two bodies whose every call grows dearer as the process ages, as on a host
// that slows down steadily: a busy loop of k * (1 + rate * t / 10 ms) steps, t
// the time since the program started, k of the benchmark 2.9 times the
// baseline's. Run through zorvik::Main, staged or with --interleave; reports
// the benchmark's ratio per call to the baseline, which is 2.9 on a steady
// host.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kStart = Clock::now();
// The growth of each call's cost per 10 ms of the process's life.
double gRate = 0.05;

// One busy loop for both bodies, so that a step costs the same in each and
// their ratio is the ratio of their steps.
__attribute__((noinline)) void Spin(double steps) {
  const double age = std::chrono::duration<double>(Clock::now() - kStart).count();
  const auto grown = static_cast<std::uint64_t>(steps * (1.0 + gRate * age / 0.01));
  for (std::uint64_t step = 0; step < grown; ++step) {
    zorvik::DoNotOptimize(step);
  }
}

template <std::uint64_t kSteps>
class Drifting : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { Spin(static_cast<double>(kSteps)); }
};

// About 6 us a call at the start, so that the clock read in each call weighs
// little. 200 calls make samples of about 1.2 and 3.5 ms, short against the
// drift's 10 ms, so that in rounds the two are taken close together; staged,
// the benchmark's samples start after the baseline's 60, about a tenth of a
// second later.
constexpr std::uint64_t kBaselineSteps = 20000;
constexpr std::uint64_t kBenchmarkSteps = 58000;
constexpr std::uint64_t kCalls = 200;
constexpr std::uint64_t kSamples = 60;

}  // namespace

// Arguments: [--smoke] [--interleave] [--rate R].
int main(int argc, char** argv) {
  zorvik::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--interleave") == 0) {
      options.interleave = true;
    } else if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) {
      gRate = std::atof(argv[++i]);
    }
  }
  options.summary = false;
  options.color = zorvik::ColorMode::Never;
  const bool smoke = zorvik_bench::IsSmoke(argc, argv);
  const std::uint64_t samples = smoke ? zorvik_bench::kSmokeSamples : kSamples;
  const std::uint64_t calls = smoke ? 1 : kCalls;

  const auto baseline = zorvik::RegisterBaseline(
      "Drift", "Baseline", samples, calls,
      std::make_shared<zorvik::GenericFactory<Drifting<kBaselineSteps>>>());
  const auto benchmark =
      zorvik::RegisterTest("Drift", "Benchmark", samples, calls,
                           std::make_shared<zorvik::GenericFactory<Drifting<kBenchmarkSteps>>>());
  const int status = zorvik::Main(options);
  if (status != 0 || !benchmark->getPerCallRatio()) {
    return 1;
  }
  zorvik_bench::PrintResult("ratio", *benchmark->getPerCallRatio());
  zorvik_bench::PrintResult("baseline_us", baseline->getUsPerOp());
  zorvik_bench::PrintResult("benchmark_us", benchmark->getUsPerOp());
  zorvik_bench::PrintResult(
      "true_ratio", static_cast<double>(kBenchmarkSteps) / static_cast<double>(kBaselineSteps));
  return 0;
}
