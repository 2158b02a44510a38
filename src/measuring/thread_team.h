// The threads that run one threaded entry's calls, kept for the whole entry.
#ifndef ZORVIK_SRC_MEASURING_THREAD_TEAM_H
#define ZORVIK_SRC_MEASURING_THREAD_TEAM_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "measuring/instruction_counts.h"
#include "measuring/timed_calls.h"
#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

// Starts its threads when made and joins them when destroyed, so that
// neither happens inside a sample. The thread that calls Time takes part as
// thread 0, so a team of N runs N threads, not N beside a waiting one: on N
// cores each has a core of its own. The others run on the CPUs the process
// started with, beside a pinned thread 0's, or each on its own CPU of
// platform::TeamCpus().
class ThreadTeam {
 public:
  explicit ThreadTeam(int count);
  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  // One sample on `fixture`: SetUp, then every thread makes `calls` calls,
  // all released together once each is waiting, then TearDown; the calling
  // thread makes thread 0's. The time runs from the release to the moment the
  // last thread finishes. When bodies
  // report their times, the sample lasts the mean of the threads' sums: with
  // one thread, the sum of the times reported. An exception from a body ends
  // that thread's calls, not the others'; once all have finished, the first
  // one is thrown. `counted`: each thread has callgrind count its own calls
  // (instruction_counts.h), and the sample holds each thread's count and
  // their sum.
  [[nodiscard]] SampleTimes Time(TestFixture& fixture, std::uint64_t calls, bool counted = false);

 private:
  void Work(int index);
  // One thread's calls of the sample, its outcome noted; the last thread to
  // finish reads the clocks and says so.
  void Share(int index, TestFixture& target, std::uint64_t share, bool counted);
  void Stop() noexcept;

  // What one thread's calls left: written by that thread before it counts
  // itself out of `running`, read after the last one has.
  struct Outcome {
    std::optional<double> reported;
    std::exception_ptr failure;
    CountedEvents counted;
  };

  // Waits for a new sample (the team's threads) or for its end (thread 0)
  // until `ready`. Where each thread has a CPU, they spin, yielding: a thread
  // that slept until another woke it would wake on the waker's CPU, and the
  // system would leave the two sharing it for much of the next sample. Where
  // the threads outnumber the CPUs, a spinning thread would take time from
  // the working ones, so they sleep, and Signal wakes them.
  template <class Ready>
  void WaitFor(Ready ready);
  void Signal();

  int count;
  bool spin;
  std::mutex mutex;
  std::condition_variable signal;
  std::atomic<std::uint64_t> sample{0};  // counts the samples handed out
  std::atomic<bool> stopping{false};
  std::atomic<bool> done{false};  // the last thread finished
  // Written before `sample` counts the sample, read after.
  TestFixture* fixture = nullptr;
  std::uint64_t calls = 0;
  bool counting = false;
  std::atomic<int> waiting{0};
  std::atomic<bool> released{false};
  std::atomic<int> running{0};
  // Written by the last thread to finish, read once `done` is seen.
  std::uint64_t end = 0;
  std::uint64_t cpuEnd = 0;
  std::vector<Outcome> outcomes;
  std::vector<std::thread> threads;
};

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_THREAD_TEAM_H
