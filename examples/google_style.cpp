// A suite written for Google Benchmark, built unchanged against zorvik: link
// zorvik::benchmark (CMake) or zorvik_benchmark (pkg-config) instead of
// benchmark::benchmark, and each benchmark below runs as a zorvik entry of the
// same name, with zorvik's samples, statistics, warnings and outputs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Code before and after the loop is untimed: each sample builds its input once.
void BM_StringAppend(benchmark::State& state) {
  const std::string piece(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    std::string text;
    for (int i = 0; i < 16; ++i) {
      text += piece;
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * 16 * state.range(0));
}
BENCHMARK(BM_StringAppend)->RangeMultiplier(4)->Range(4, 256);

// A template over a container and a size, as BENCHMARK_TEMPLATE names it:
// "BM_Lookup<std::map<int, int>, 1024>".
template <class Map, int size>
void BM_Lookup(benchmark::State& state) {
  Map map;
  for (int key = 0; key < size; ++key) {
    map[key * 7] = key;
  }
  int key = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(key));
    key = (key + 7) % (size * 7);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_Lookup, std::map<int, int>, 1024);
BENCHMARK_TEMPLATE(BM_Lookup, std::unordered_map<int, int>, 1024);

// A fixture's SetUp runs before every call of its body, outside the loop.
class Shuffled : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    values.resize(static_cast<std::size_t>(state.range(0)));
    std::iota(values.begin(), values.end(), 0);
    std::shuffle(values.begin(), values.end(), std::mt19937(42));
  }
  void TearDown(benchmark::State&) override { values.clear(); }

 protected:
  std::vector<int> values;
};
BENCHMARK_DEFINE_F(Shuffled, Sort)(benchmark::State& state) {
  std::vector<int> copy;
  for (auto _ : state) {
    state.PauseTiming();  // the copy is not what is measured
    copy = values;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["elements"] = static_cast<double>(values.size());
}
BENCHMARK_REGISTER_F(Shuffled, Sort)->Arg(1000)->Arg(10000);

// Each thread runs its own loop; the time is Google Benchmark's, per iteration
// of all threads.
void BM_Accumulate(benchmark::State& state) {
  std::vector<std::uint64_t> values(4096, 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::accumulate(values.begin(), values.end(), std::uint64_t{0}));
  }
  state.counters["per_thread"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_Accumulate)->ThreadRange(1, 4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
