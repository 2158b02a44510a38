// Sample collection: the fixed-count and automatic sampling policies.
#ifndef ZORVIK_SRC_SAMPLING_H
#define ZORVIK_SRC_SAMPLING_H

#include <cstdint>
#include <memory>

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace runner {

// Automatic sampling goes on until both floors are met.
constexpr std::uint64_t kMinimumAutoSamples = 30;
constexpr double kMinimumAutoMicroseconds = 1000000.0;

// One sample: a fresh fixture times getOps() calls; the record keeps the
// minimum and the sum.
void TakeSample(const std::shared_ptr<BenchmarkInfo>& info);

// A fixed count of samples, or with samples 0, automatic sampling followed by
// the AUTO line.
void CollectSamples(std::shared_ptr<BenchmarkInfo> info);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_SAMPLING_H
