// The table of repeated work under zorvik: five kAutoOps entries through
// zorvik::Main, each sorting 1,000 ints or doing work that nothing repeated
// speeds up. Reports per entry its best and median time per call, its lone call on a
// scrubbed branch predictor, whether the summary warned that it learnt its
// input within a sample, and whether it warned of samples that got steadily
// faster.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "complexity_bodies.h"
#include "model/record_access.h"
#include "plan.h"
#include "repeat_bodies.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik_bench::kRepeatSortSize;

// One input for every call of every sample, from a constant seed: the case
// that every harness reads too fast.
class OneInput : public zorvik::TestFixture {
 public:
  void SetUp() override {
    from = zorvik_bench::ShuffledBy(kRepeatSortSize, 12345);
    into.resize(from.size());
  }

 protected:
  std::vector<int> from;
  std::vector<int> into;
};

// One input per sample, from SampleSeed(): every call of a sample sorts a
// copy of the same order.
class InputPerSample : public OneInput {
 public:
  void SetUp() override {
    from = zorvik_bench::ShuffledBy(kRepeatSortSize, SampleSeed());
    into.resize(from.size());
  }
};

// One input per call: CallsPerSample() orders, each shuffled on its own.
class InputPerCall : public zorvik::TestFixture {
 public:
  void SetUp() override {
    inputs.clear();
    inputs.reserve(static_cast<std::size_t>(CallsPerSample() * kRepeatSortSize));
    for (std::uint64_t call = 0; call < CallsPerSample(); ++call) {
      const std::vector<int> order = zorvik_bench::ShuffledBy(kRepeatSortSize, SampleSeed() + call);
      inputs.insert(inputs.end(), order.begin(), order.end());
    }
    next = inputs.data();
  }

 protected:
  int* NextInput() {
    int* const input = next;
    next += kRepeatSortSize;
    return input;
  }

 private:
  std::vector<int> inputs;
  int* next = nullptr;
};

// 64 Ki ints summed: a predictable loop over data that stays in the caches.
class Summed : public zorvik::TestFixture {
 public:
  void SetUp() override { values = zorvik_bench::ShuffledBy(65536, SampleSeed()); }

 protected:
  std::vector<int> values;
};

}  // namespace

DECLARE_BASELINE_F(Repeats, FixedInput, OneInput, 0, zorvik::kAutoOps) {
  zorvik_bench::SortCopy(from, into);
  zorvik::DoNotOptimize(into.data());
}
DECLARE_BENCHMARK_F(Repeats, SampleSeed, InputPerSample, 0, zorvik::kAutoOps) {
  zorvik_bench::SortCopy(from, into);
  zorvik::DoNotOptimize(into.data());
}
DECLARE_BENCHMARK_F(Repeats, CallsPerSample, InputPerCall, 0, zorvik::kAutoOps) {
  int* const values = NextInput();
  zorvik_bench::SortInPlace(values, kRepeatSortSize);
  zorvik::DoNotOptimize(values);
}
DECLARE_BENCHMARK(Repeats, Sines, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(zorvik_bench::SineChain(0.5));
}
DECLARE_BENCHMARK_F(Repeats, Sum, Summed, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(zorvik_bench::Sum(values));
}

// Arguments: [--smoke].
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  zorvik::Options options;
  options.color = zorvik::ColorMode::Never;
  if (IsSmoke(argc, argv)) {
    options.minTimeSeconds = 0.001;
    options.minSamples = 2;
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
  for (const auto& record :
       {ZorvikUserBaseline_Repeats_FixedInput_handle, ZorvikUserBenchmark_Repeats_SampleSeed_handle,
        ZorvikUserBenchmark_Repeats_CallsPerSample_handle, ZorvikUserBenchmark_Repeats_Sines_handle,
        ZorvikUserBenchmark_Repeats_Sum_handle}) {
    const std::string key = record->getShort();
    const std::shared_ptr<const zorvik::model::EntryResult> result =
        zorvik::model::ResultOf(*record);
    std::vector<double> perCall;
    for (const std::uint64_t sample : result->sampleNanoseconds) {
      perCall.push_back(static_cast<double>(sample) / static_cast<double>(result->callsPerSample));
    }
    std::sort(perCall.begin(), perCall.end());
    PrintResult(key + ".best_ns", perCall.front());
    PrintResult(key + ".median_ns", perCall[perCall.size() / 2]);
    // 0: no lone call was timed.
    PrintResult(key + ".lone_ns", result->loneCallNanoseconds.value_or(0.0));
    PrintResult(key + ".warned",
                text.find("! " + key + ": one call on its own") != std::string::npos ? 1.0 : 0.0);
    PrintResult(key + ".trend",
                text.find("! " + key + ": its samples got steadily faster") != std::string::npos
                    ? 1.0
                    : 0.0);
  }
  return 0;
}
