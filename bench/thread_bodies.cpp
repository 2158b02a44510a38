// The threads table's bodies.
#include "thread_bodies.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace bench {

namespace {

// Supplies relaxed atomic increments on one counter or on per-thread slots, which the 64-byte
// alignment also pads to 64 bytes apart.
struct alignas(64) Counter {
  std::atomic<std::uint64_t> value{0};
};

Counter shared;
std::array<Counter, 64> own;

}  // namespace

void AddShared() { shared.value.fetch_add(1, std::memory_order_relaxed); }

void AddOwn(int threadIndex) {
  // Indices wrap at 64, so thread 64 would land on slot 0.
  own[static_cast<unsigned>(threadIndex) % own.size()].value.fetch_add(1,
                                                                       std::memory_order_relaxed);
}

void SleepOneMillisecond() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace bench
