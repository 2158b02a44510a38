// A fixture's timed calls, in the clock's nanoseconds.
#ifndef ZORVIK_SRC_MEASURING_TIMED_CALLS_H
#define ZORVIK_SRC_MEASURING_TIMED_CALLS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "model/cache_accesses.h"
#include "platform/thread_switches.h"
#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

// What one sample measured, in nanoseconds: its time (the clock's, or the sum
// of the times that its body reported) and the process's CPU time over it.
struct SampleTimes {
  std::uint64_t nanoseconds = 0;
  std::uint64_t cpuNanoseconds = 0;
  bool reported = false;  // the body reported its calls' times
  // Counted: the instructions that callgrind counted over the timed span.
  std::uint64_t instructions = 0;
  // Counted with callgrind's cache simulation: the span's accesses by level.
  std::optional<model::CacheAccesses> cache;
  // Counted on an entry's threads: each thread's instructions, in thread
  // order, which `instructions` sums; empty on one thread.
  std::vector<std::uint64_t> threadInstructions;
  // The measuring thread's switches and migrations over the timed span, read
  // outside the clock's readings; empty where the system counts none.
  std::optional<platform::ThreadSwitches> switches;
  // The loop reported its own CPU time (detail::ReportLoopCpuTime), and
  // that time holds spans that its wall time leaves out.
  bool cpuHoldsPauses = false;
};

// What TestFixture::Run does, with nanoseconds: SetUp, `calls` calls of the
// body between two readings of each clock, TearDown. `counted`: callgrind
// also counts the instructions of the timed span (instruction_counts.h).
[[nodiscard]] SampleTimes TimeCalls(TestFixture& fixture, std::uint64_t calls,
                                    bool counted = false);

// `calls` calls of the body on the calling thread, through the same loop as
// TimeCalls, with no clock read: one thread's share of a threaded sample.
void MakeCalls(TestFixture& fixture, std::uint64_t calls);

// The calling thread's place among a sample's threads, as the body's
// ThreadIndex and ThreadCount give it.
void EnterThread(int index, int count) noexcept;

// What a loop on the calling thread reported of its CPU time since the last
// call; empty when it reported none.
struct LoopCpuTime {
  std::uint64_t nanoseconds = 0;
  bool paused = false;
};
[[nodiscard]] std::optional<LoopCpuTime> TakeLoopCpuTime() noexcept;

// The sum of the times that bodies on the calling thread reported since the
// last call, in nanoseconds; empty when they reported none.
[[nodiscard]] std::optional<double> TakeReportedNanoseconds() noexcept;

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_TIMED_CALLS_H
