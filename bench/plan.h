// How much each measuring program runs: calls per sample and samples, shared
// by the programs that measure and the one that prints the tables.
#ifndef ZORVIK_BENCH_PLAN_H
#define ZORVIK_BENCH_PLAN_H

#include <cstdint>
#include <cstring>

namespace zorvik_bench {

// One body as the tables name it. The calls per sample keep each sample near
// 10 to 20 ms, short enough to catch the host in its fast state and long
// enough for a microsecond clock; the demo's 7100000 calls would make one
// sample of the random body last more than a second.
struct BodyPlan {
  const char* key;
  const char* label;
  std::uint64_t ops;
};

constexpr BodyPlan kBodies[] = {
    {"empty", "empty body", 10000000},
    {"sine", "sin(constant)", 1000000},
    {"random", "sin(fmod(rand(),c))", 100000},
};

// The demo's four entries for the time outside the samples, with a tenth of
// the demo's 7100000 calls per sample so that one run lasts seconds.
constexpr std::uint64_t kDemoOps = 710000;

// A smoke run only checks that every program runs and every table prints:
// a thousandth of the calls and two samples per entry.
constexpr std::uint64_t kSmokeDivisor = 1000;
constexpr std::uint64_t kSmokeSamples = 2;

// Whether the measuring program was given `flag`, anywhere on its command line.
inline bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) {
      return true;
    }
  }
  return false;
}

inline bool IsSmoke(int argc, char** argv) { return HasFlag(argc, argv, "--smoke"); }

inline std::uint64_t OpsFor(std::uint64_t ops, bool smoke) {
  return smoke ? ops / kSmokeDivisor : ops;
}

// 0 is zorvik's automatic sampling: at least 30 samples and one second.
inline std::uint64_t SamplesFor(bool smoke) { return smoke ? kSmokeSamples : 0; }

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_PLAN_H
