// One suite in Google Benchmark's style, built twice: against Google Benchmark
// (bench_google_style_google) and against zorvik::benchmark_main
// (bench_google_style_zorvik). bench/google_style_table.py runs the two side
// by side. The bodies are ordinary code, each at least 20 ns a call, besides
// the loops that time the harnesses themselves: an empty loop, a loop kept by
// a memory clobber, a paused and resumed loop and counters on threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

void BM_StringAppend(benchmark::State& state) {
  const std::string piece = "abcdefgh";
  for (auto _ : state) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
      text += piece;
    }
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StringAppend);

void BM_StringConcat(benchmark::State& state) {
  const std::string first = "a string longer than the small buffer, ";
  const std::string second = "and another one";
  for (auto _ : state) {
    std::string text = first + second + first;
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StringConcat);

std::vector<int> Shuffled(std::size_t size) {
  std::vector<int> values(size);
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937(7));
  return values;
}

// Each iteration sorts a fresh copy: the copy is part of the figure.
void BM_SortCopy(benchmark::State& state) {
  const std::vector<int> values = Shuffled(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<int> copy = values;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SortCopy)->Arg(64)->Arg(1024);

// String keys, so that a lookup hashes and compares text; the keys cycle.
void BM_HashLookup(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  std::vector<std::string> keys;
  for (int i = 0; i < 1024; ++i) {
    keys.push_back("a key of some forty characters, number " + std::to_string(i * 7919));
    map.emplace(keys.back(), i);
  }
  std::size_t next = 0;
  for (auto _ : state) {
    auto found = map.find(keys[next]);
    benchmark::DoNotOptimize(found);
    next = (next + 1) & 1023U;
  }
}
BENCHMARK(BM_HashLookup);

// A value that the compiler cannot see, so that the search is not hoisted.
void BM_FindInVector(benchmark::State& state) {
  const std::vector<int> values = Shuffled(512);
  int wanted = values[400];
  for (auto _ : state) {
    benchmark::DoNotOptimize(wanted);
    auto found = std::find(values.begin(), values.end(), wanted);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindInVector);

void BM_Snprintf(benchmark::State& state) {
  char text[64];
  int id = 4711;
  double ratio = 0.125;
  for (auto _ : state) {
    benchmark::DoNotOptimize(id);
    benchmark::DoNotOptimize(ratio);
    const int written = std::snprintf(text, sizeof text, "{\"id\":%d,\"ratio\":%.3f}", id, ratio);
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Snprintf);

// The integers of a flat object of numbers, {"key":value,...}, summed.
long ParseNumbers(const char* text) {
  long sum = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at == ':') {
      sum += std::strtol(at + 1, nullptr, 10);
    }
  }
  return sum;
}

void BM_ParseObject(benchmark::State& state) {
  const char* text = R"({"width":640,"height":480,"depth":24,"frames":1200,"rate":30})";
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    long sum = ParseNumbers(text);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ParseObject);

// The harnesses' own cost: an empty loop, which a compiler may drop, and one
// whose iterations a memory clobber keeps.
void BM_EmptyLoop(benchmark::State& state) {
  for (auto _ : state) {
  }
}
BENCHMARK(BM_EmptyLoop);

void BM_ClobberLoop(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClobberLoop);

// The paused span holds nothing: the figure is the pair's cost plus the loop's.
void BM_PauseResume(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PauseResume);

// One counter per thread, each on its own cache line, and one that all share.
struct alignas(64) OwnCounter {
  std::atomic<std::uint64_t> value{0};
};
OwnCounter ownCounters[8];
std::atomic<std::uint64_t> sharedCounter{0};

void BM_OwnCounter(benchmark::State& state) {
  std::atomic<std::uint64_t>& counter = ownCounters[state.thread_index() % 8].value;
  for (auto _ : state) {
    counter.fetch_add(1, std::memory_order_relaxed);
  }
}
BENCHMARK(BM_OwnCounter)->Threads(1)->Threads(2)->Threads(4);

void BM_SharedCounter(benchmark::State& state) {
  for (auto _ : state) {
    sharedCounter.fetch_add(1, std::memory_order_relaxed);
  }
}
BENCHMARK(BM_SharedCounter)->Threads(1)->Threads(2)->Threads(4);

}  // namespace
