// The defaults of zorvik::Options, which zorvik::Run keeps too and --help
// prints: each is decided here alone.
#ifndef ZORVIK_DEFAULTS_H
#define ZORVIK_DEFAULTS_H

#include <cstdint>

namespace zorvik {

// Automatic sampling goes on until both floors are met: this much summed
// sample time and this many samples.
inline constexpr double kDefaultMinTimeSeconds = 1.0;
inline constexpr std::uint64_t kDefaultMinSamples = 30;
// How long one sample should last when zorvik chooses the calls per sample.
inline constexpr double kDefaultSampleTimeSeconds = 0.01;
// No warm-up before an entry's first sample.
inline constexpr double kDefaultWarmupSeconds = 0.0;
// The seed of the shuffled order of interleaved rounds.
inline constexpr std::uint64_t kDefaultSeed = 1;
// The p-value below which the comparison counts a difference as real.
inline constexpr double kDefaultAlpha = 0.05;
// One process: the entries run in the program's own.
inline constexpr std::uint64_t kDefaultProcesses = 1;
// The samples of each entry whose instructions are counted, after the first,
// whose count is kept apart: counts repeat, so a few show whether they do.
inline constexpr std::uint64_t kDefaultCountedSamples = 3;
// The bound on the time of one fresh process, a worker of processes or one
// of zorvik-compare --run's (its --timeout); one past it is ended. Long
// enough for any suite that a person waits for.
inline constexpr double kDefaultProcessTimeoutSeconds = 3600.0;

}  // namespace zorvik

#endif  // ZORVIK_DEFAULTS_H
