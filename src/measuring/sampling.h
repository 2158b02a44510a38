// Sample collection: the fixed-count and automatic sampling policies.
#ifndef ZORVIK_SRC_MEASURING_SAMPLING_H
#define ZORVIK_SRC_MEASURING_SAMPLING_H

#include <cstdint>
#include <memory>

#include "measuring/instruction_counts.h"
#include "measuring/thread_team.h"
#include "measuring/timed_calls.h"
#include "model/entry_result.h"
#include "zorvik/benchmark_info.h"
#include "zorvik/defaults.h"

namespace zorvik {
namespace measuring {

// Automatic sampling never takes more samples than this, so that a body
// whose every sample reads 0 cannot keep it going for ever.
constexpr std::uint64_t kMaximumAutoSamples = 1000000;
// Once the sample floor is met, automatic sampling also ends when the entry
// has spent this many times the time floor in wall time, untimed work (the
// fixture, SetUp, TearDown) included.
constexpr double kWallTimeFactor = 10.0;

// Options' sampling in nanoseconds, its defaults those of Options.
struct SamplingPolicy {
  std::uint64_t minSamples = kDefaultMinSamples;
  // Not 0: the entries planned for automatic sampling take exactly this many
  // samples instead.
  std::uint64_t samples = 0;
  double minNanoseconds = kDefaultMinTimeSeconds * 1e9;
  double sampleNanoseconds = kDefaultSampleTimeSeconds * 1e9;
  double warmupNanoseconds = kDefaultWarmupSeconds * 1e9;
  // Not 0: callgrind counts each sample's instructions (instruction_counts.h),
  // and each entry takes this many samples, whatever its plan, after a first
  // one whose count is kept apart.
  std::uint64_t countedSamples = 0;
  // Counted under callgrind's cache simulation: each sample's accesses by
  // level are kept too, and a sample without them fails.
  bool cacheSimulated = false;
};

// A fresh fixture from the entry's factory; throws std::runtime_error
// naming the entry when the factory makes none.
[[nodiscard]] std::shared_ptr<TestFixture> NewFixture(const BenchmarkInfo& entry);

// Takes an entry's samples, each with a fresh fixture: on the calling thread,
// or for an entry declared with threads on its own threads, started when it
// is made and kept until Release. Warm-up, calibration and the collection all
// take their samples here.
class Sampler {
 public:
  explicit Sampler(const BenchmarkInfo& entry);

  // One sample: a fresh fixture, told it is the entry's sample `index`, times
  // `calls` calls, and is gone when it returns. With `figures`, what the
  // fixture counted in it is added there. `counted`: callgrind counts the
  // calls' instructions too, on one thread only.
  [[nodiscard]] SampleTimes TakeSample(std::uint64_t calls, std::uint64_t index = 0,
                                       model::UserFigures* figures = nullptr, bool counted = false);
  // Joins a threaded entry's threads; no sample is taken after it.
  void Release() noexcept { team.reset(); }

 private:
  const BenchmarkInfo& entry;
  std::unique_ptr<ThreadTeam> team;
};

// The count that `entry` takes its samples to under `policy`: the one it
// declares, else the policy's; 0 for automatic sampling.
[[nodiscard]] std::uint64_t FixedSamples(const BenchmarkInfo& entry, const SamplingPolicy& policy);

// The samples of one entry into `result`, one at a time, by the entry's
// plan: its fixed count, or with a plan of 0 samples the policy's count or
// automatic sampling under `policy`. Both outlive the collection. A run takes each sample when the
// entry's turn in its rounds comes.
class Collection {
 public:
  Collection(const BenchmarkInfo& entry, model::EntryResult& result, const SamplingPolicy& policy);

  // Whether the plan is met: the fixed count, or automatic sampling's floors,
  // its sample cap or its wall-time bound.
  [[nodiscard]] bool Done() const;
  // One more sample of the result's calls per sample, its wall time (fixture,
  // SetUp and TearDown included) added to the result's.
  void Next();
  // Gives back the memory that sampling reserved and did not use, and the
  // entry's threads.
  void Finish();
  // The sampler of the collection's samples, which warm-up and calibration
  // use too.
  [[nodiscard]] Sampler& sampler() { return sampling; }

  [[nodiscard]] std::uint64_t samplesTaken() const { return taken; }
  [[nodiscard]] std::uint64_t wallNanoseconds() const { return wall; }

 private:
  model::EntryResult& result;
  SamplingPolicy policy;
  Sampler sampling;
  std::uint64_t planned;
  std::uint64_t taken = 0;
  std::uint64_t wall = 0;
  double timed = 0.0;
  // Counted: the empty loop's instructions, which each sample's count loses.
  LoopInstructions loop;
};

// All of an entry's samples at once, through the Collection that a run steps
// through: from the entry's latest result, of its calls per sample as they
// stand (no warm-up, no calibration), until the plan is met. The result goes
// to the entry at the end, or when a sample throws. Prints nothing.
void CollectSamples(std::shared_ptr<BenchmarkInfo> entry, const SamplingPolicy& policy = {});

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_SAMPLING_H
