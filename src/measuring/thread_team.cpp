// A threaded sample: threads released together, timed to the last one's end.
#include "measuring/thread_team.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "measuring/sample_figures.h"
#include "platform/clock.h"
#include "platform/cpu_time.h"
#include "platform/host_state.h"
#include "platform/thread_switches.h"

namespace zorvik {
namespace measuring {

ThreadTeam::ThreadTeam(int count)
    : count(count),
      spin(static_cast<unsigned>(count) <= platform::StartingCpuCount() ||
           platform::TeamCpus().size() >= static_cast<std::size_t>(count)),
      outcomes(static_cast<std::size_t>(count)) {
  threads.reserve(static_cast<std::size_t>(count));
  try {
    for (int index = 1; index < count; ++index) {
      threads.emplace_back([this, index] { Work(index); });
    }
  } catch (...) {
    Stop();  // joins the threads already started
    throw;
  }
}

ThreadTeam::~ThreadTeam() { Stop(); }

template <class Ready>
void ThreadTeam::WaitFor(Ready ready) {
  if (spin) {
    while (!ready()) {
      std::this_thread::yield();
    }
    return;
  }
  std::unique_lock<std::mutex> lock(mutex);
  signal.wait(lock, ready);
}

void ThreadTeam::Signal() {
  if (spin) {
    return;
  }
  // Taken and given back after the change, so that no waiter checks `ready`
  // between the change and the wake-up.
  { const std::lock_guard<std::mutex> lock(mutex); }
  signal.notify_all();
}

void ThreadTeam::Stop() noexcept {
  stopping.store(true, std::memory_order_release);
  Signal();
  for (std::thread& thread : threads) {
    if (thread.joinable()) {
      thread.join();
    }
  }
  threads.clear();
}

SampleTimes ThreadTeam::Time(TestFixture& sampled, std::uint64_t sampleCalls, bool counted) {
  // This thread is thread 0 from SetUp to TearDown, so that what SetUp sizes
  // per thread fits every thread; a thread of its own again afterwards.
  struct ThreadZero {
    explicit ThreadZero(int count) { EnterThread(0, count); }
    ~ThreadZero() { EnterThread(0, 1); }
    ThreadZero(const ThreadZero&) = delete;
    ThreadZero& operator=(const ThreadZero&) = delete;
  } const zero(count);
  detail::SampleFiguresAccess::Of(sampled).calls = sampleCalls;
  sampled.SetUp();
  (void)TakeReportedNanoseconds();  // SetUp's reports are not thread 0's calls'
  fixture = &sampled;
  calls = sampleCalls;
  counting = counted;
  done.store(false, std::memory_order_relaxed);
  waiting.store(0, std::memory_order_relaxed);
  released.store(false, std::memory_order_relaxed);
  running.store(count, std::memory_order_relaxed);
  sample.fetch_add(1, std::memory_order_release);
  Signal();
  // The release waits for every other thread, so that none starts late
  // because the system had not scheduled it yet.
  while (waiting.load(std::memory_order_acquire) != count - 1) {
    std::this_thread::yield();
  }
  // Thread 0's switches: the measuring thread's, read after the CPU time as
  // on one thread (TimeCalls says why).
  const std::uint64_t cpuStart = platform::ProcessCpuNanoseconds();
  const std::optional<platform::ThreadSwitches> switchesBefore = platform::ReadThreadSwitches();
  const std::uint64_t start = NowNanoseconds();
  released.store(true, std::memory_order_release);
  Share(0, sampled, sampleCalls, counted);
  WaitFor([this] { return done.load(std::memory_order_acquire); });
  const std::optional<platform::ThreadSwitches> switches =
      platform::SwitchesBetween(switchesBefore, platform::ReadThreadSwitches());
  std::exception_ptr thrown;
  double reportedSum = 0.0;
  bool reported = false;
  std::vector<std::uint64_t> threadInstructions;
  std::optional<model::CacheAccesses> cache;
  for (Outcome& outcome : outcomes) {
    if (counted) {
      threadInstructions.push_back(outcome.counted.instructions);
      if (outcome.counted.cache) {
        const model::CacheAccesses& accesses = *outcome.counted.cache;
        model::CacheAccesses& sum = cache ? *cache : cache.emplace();
        sum.l1Hits += accesses.l1Hits;
        sum.llHits += accesses.llHits;
        sum.ramHits += accesses.ramHits;
      }
    }
    if (outcome.failure && !thrown) {
      thrown = outcome.failure;
    }
    if (outcome.reported) {
      reportedSum += *outcome.reported;
      reported = true;
    }
    outcome = Outcome{};
  }
  if (thrown) {
    std::rethrow_exception(thrown);
  }
  SampleTimes times{
      reported ? static_cast<std::uint64_t>(
                     std::llround(std::max(0.0, reportedSum / static_cast<double>(count))))
               : end - start,
      cpuEnd - cpuStart,
      reported,
      std::accumulate(threadInstructions.begin(), threadInstructions.end(), std::uint64_t{0}),
      cache,
      std::move(threadInstructions),
      switches,
      false};
  sampled.TearDown();
  return times;
}

void ThreadTeam::Share(int index, TestFixture& target, std::uint64_t share, bool counted) {
  Outcome& outcome = outcomes[static_cast<std::size_t>(index)];
  try {
    // Each thread's own count: callgrind collects and dumps thread by thread
    // (with --separate-threads=yes), so the waits around the calls stay out.
    if (counted) {
      StartCountedCalls();
    }
    MakeCalls(target, share);
    if (counted) {
      outcome.counted = FinishCountedCalls();
    }
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  outcome.reported = TakeReportedNanoseconds();
  // The last thread to finish ends the sample's span.
  if (running.fetch_sub(1, std::memory_order_acq_rel) != 1) {
    return;
  }
  end = NowNanoseconds();
  cpuEnd = platform::ProcessCpuNanoseconds();
  done.store(true, std::memory_order_release);
  Signal();
}

void ThreadTeam::Work(int index) {
  // A thread the system will not place runs where it started.
  (void)platform::PlaceTeamThread(index);
  EnterThread(index, count);
  std::uint64_t seen = 0;
  for (;;) {
    WaitFor([&] {
      return stopping.load(std::memory_order_acquire) ||
             sample.load(std::memory_order_acquire) != seen;
    });
    if (stopping.load(std::memory_order_acquire)) {
      return;
    }
    seen = sample.load(std::memory_order_acquire);
    TestFixture* const target = fixture;
    const std::uint64_t share = calls;
    const bool counted = counting;
    waiting.fetch_add(1, std::memory_order_acq_rel);
    while (!released.load(std::memory_order_acquire)) {
      std::this_thread::yield();
    }
    Share(index, *target, share, counted);
  }
}

}  // namespace measuring
}  // namespace zorvik
