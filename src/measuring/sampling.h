// Sample collection: the fixed-count and automatic sampling policies.
#ifndef ZORVIK_SRC_MEASURING_SAMPLING_H
#define ZORVIK_SRC_MEASURING_SAMPLING_H

#include <cstdint>
#include <functional>
#include <memory>

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

// Automatic sampling goes on until both floors are met.
constexpr std::uint64_t kMinimumAutoSamples = 30;
constexpr double kMinimumAutoMicroseconds = 1000000.0;
// Automatic sampling never takes more samples than this, so that a body
// whose every sample reads 0 microseconds cannot keep it going for ever.
constexpr std::uint64_t kMaximumAutoSamples = 1000000;
// Once the sample floor is met, automatic sampling also ends when the entry
// has spent this many times the time floor in wall time, untimed work (the
// fixture, SetUp, TearDown) included.
constexpr double kWallTimeFactor = 10.0;

// The time one sample should last when zorvik chooses the calls per sample.
constexpr double kDefaultSampleMicroseconds = 10000.0;

struct SamplingPolicy {
  std::uint64_t minSamples = kMinimumAutoSamples;
  double minMicroseconds = kMinimumAutoMicroseconds;
  double sampleMicroseconds = kDefaultSampleMicroseconds;
  double warmupMicroseconds = 0.0;
};

// Called after every sample with the samples taken in this collection and the
// wall time since it began; returning false ends the collection early.
using AfterSample = std::function<bool(std::uint64_t samples, std::uint64_t wallMicroseconds)>;

// A fresh fixture from the record's factory; throws std::runtime_error
// naming the entry when the factory makes none.
[[nodiscard]] std::shared_ptr<TestFixture> NewFixture(const BenchmarkInfo& info);

// One sample: a fresh fixture times getOps() calls; the record keeps the
// minimum, the sum and the sample's time.
void TakeSample(const std::shared_ptr<BenchmarkInfo>& info);

// The samples of one entry, one at a time, by the record's plan: its fixed
// count, or with a plan of 0 samples automatic sampling under `policy`. Holds
// its own share of the record.
class Collection {
 public:
  Collection(std::shared_ptr<BenchmarkInfo> info, const SamplingPolicy& policy);

  // Whether the plan is met: the fixed count, or automatic sampling's floors,
  // its sample cap or its wall-time bound.
  [[nodiscard]] bool Done() const;
  // One more sample, its wall time (fixture, SetUp and TearDown included)
  // added to the entry's.
  void Next();
  // Gives back the memory that sampling reserved and did not use.
  void Finish();

  [[nodiscard]] std::uint64_t samplesTaken() const { return taken; }
  [[nodiscard]] std::uint64_t wallMicroseconds() const { return wall; }

 private:
  std::shared_ptr<BenchmarkInfo> info;
  SamplingPolicy policy;
  std::uint64_t planned;
  std::uint64_t taken = 0;
  std::uint64_t wall = 0;
  double timed = 0.0;
};

// The record's planned count of samples, or with a plan of 0 samples,
// automatic sampling under `policy`. Prints nothing. Returns false when
// `afterSample` ended it early.
bool CollectSamples(std::shared_ptr<BenchmarkInfo> info, const SamplingPolicy& policy = {},
                    const AfterSample& afterSample = nullptr);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_SAMPLING_H
