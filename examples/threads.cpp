// The user guide's example of several threads, CPU time and times that the body
// reports: a counter that every thread shares against one counter per thread,
// a body that waits, and a body that reports what the clock cannot see.
#include <zorvik/zorvik.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

struct alignas(64) Counter {
  std::atomic<std::uint64_t> value{0};
};

Counter shared;
std::array<Counter, 8> own;

// Stands for work done elsewhere (a device, another process) that takes
// 3 us; the call itself returns at once.
double SubmitElsewhere() { return 3e-6; }

}  // namespace

DECLARE_BASELINE_MT(Count, Shared, 0, zorvik::kAutoOps, zorvik::Threads(1, 2, 4)) {
  shared.value.fetch_add(1, std::memory_order_relaxed);
}

DECLARE_BENCHMARK_MT(Count, PerThread, 0, zorvik::kAutoOps, zorvik::Threads(1, 2, 4)) {
  own[static_cast<unsigned>(ThreadIndex()) % own.size()].value.fetch_add(1,
                                                                         std::memory_order_relaxed);
}

DECLARE_BENCHMARK(Wait, OneMillisecond, 0, zorvik::kAutoOps) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DECLARE_BENCHMARK(Device, Submit, 0, zorvik::kAutoOps) { SetCallTime(SubmitElsewhere()); }
