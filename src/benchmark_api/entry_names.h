// The entries of a family, named as Google Benchmark names them.
#ifndef ZORVIK_SRC_BENCHMARK_API_ENTRY_NAMES_H
#define ZORVIK_SRC_BENCHMARK_API_ENTRY_NAMES_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace benchmark {
namespace internal {

// One entry of a family: an argument list at one thread count.
struct Instance {
  // "BM_x/8/real_time": the family, the arguments and the settings that name
  // it, without the thread count.
  std::string name;
  std::vector<std::int64_t> args;
  int threads = 1;
  // The family gave thread counts, so the name ends in "/threads:N".
  bool threadsNamed = false;
};

// Every argument list (or one empty list) at every thread count (or 1).
std::vector<Instance> InstancesOf(const Benchmark& family);

}  // namespace internal
}  // namespace benchmark

#endif  // ZORVIK_SRC_BENCHMARK_API_ENTRY_NAMES_H
