// How often the system took the CPU from the calling thread, or moved it.
#ifndef ZORVIK_SRC_PLATFORM_THREAD_SWITCHES_H
#define ZORVIK_SRC_PLATFORM_THREAD_SWITCHES_H

#include <cstdint>
#include <optional>

namespace zorvik {
namespace platform {

// Counts since the thread started, or since the first reading; a sample's are
// the difference of two readings.
struct ThreadSwitches {
  // The system took the CPU from the thread: a higher-priority thread, the
  // end of its time slice, an interrupt's work.
  std::uint64_t involuntary = 0;
  // The thread gave the CPU up itself: it waited or slept.
  std::uint64_t voluntary = 0;
  // The thread moved from one CPU to another.
  std::uint64_t migrations = 0;
};

// The calling thread's counts; empty where the system keeps none (Windows).
// Linux: the switches from getrusage(RUSAGE_THREAD), the migrations from a
// perf software event opened once per thread, or where it does not open, a
// migration counted whenever a reading finds the thread on another CPU than
// the last one did. Other POSIX systems: the whole process's switches, and no
// migrations. A reading takes a system call or two: it stands outside a
// sample's timed span.
[[nodiscard]] std::optional<ThreadSwitches> ReadThreadSwitches() noexcept;

// Where the counts come from on the calling thread: "perf events",
// "getrusage, CPU changes" (Linux without perf), "getrusage" or "none".
[[nodiscard]] const char* ThreadSwitchesSource() noexcept;

// What happened between two readings; empty unless both were taken.
[[nodiscard]] inline std::optional<ThreadSwitches> SwitchesBetween(
    const std::optional<ThreadSwitches>& before, const std::optional<ThreadSwitches>& after) {
  if (!before || !after) {
    return std::nullopt;
  }
  return ThreadSwitches{after->involuntary - before->involuntary,
                        after->voluntary - before->voluntary,
                        after->migrations - before->migrations};
}

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_THREAD_SWITCHES_H
