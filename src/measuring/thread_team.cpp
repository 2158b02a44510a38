// A threaded sample: threads released together, timed to the last one's end.
#include "measuring/thread_team.h"

#include <algorithm>
#include <cmath>

#include "measuring/sample_figures.h"
#include "platform/clock.h"
#include "platform/cpu_time.h"
#include "platform/host_state.h"

namespace zorvik {
namespace measuring {

ThreadTeam::ThreadTeam(int count) : count(count), outcomes(static_cast<std::size_t>(count)) {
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

void ThreadTeam::Stop() noexcept {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) {
    if (thread.joinable()) {
      thread.join();
    }
  }
  threads.clear();
}

SampleTimes ThreadTeam::Time(TestFixture& sampled, std::uint64_t sampleCalls) {
  detail::SampleFiguresAccess::Of(sampled).calls = sampleCalls;
  sampled.SetUp();
  (void)TakeReportedNanoseconds();  // SetUp's reports are not thread 0's calls'
  {
    const std::lock_guard<std::mutex> lock(mutex);
    fixture = &sampled;
    calls = sampleCalls;
    done = false;
    waiting.store(0);
    released.store(false);
    running.store(count);
    ++sample;
  }
  wake.notify_all();
  // The release waits for every other thread, so that none starts late
  // because the system had not scheduled it yet.
  while (waiting.load(std::memory_order_acquire) != count - 1) {
    std::this_thread::yield();
  }
  const std::uint64_t cpuStart = platform::ProcessCpuNanoseconds();
  const std::uint64_t start = NowNanoseconds();
  released.store(true, std::memory_order_release);
  EnterThread(0, count);
  Share(0, sampled, sampleCalls);
  EnterThread(0, 1);
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [this] { return done; });
  lock.unlock();
  std::exception_ptr thrown;
  double reportedSum = 0.0;
  bool reported = false;
  for (Outcome& outcome : outcomes) {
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
  const SampleTimes times{reported ? static_cast<std::uint64_t>(std::llround(
                                         std::max(0.0, reportedSum / static_cast<double>(count))))
                                   : end - start,
                          cpuEnd - cpuStart, reported};
  sampled.TearDown();
  return times;
}

void ThreadTeam::Share(int index, TestFixture& target, std::uint64_t share) {
  Outcome& outcome = outcomes[static_cast<std::size_t>(index)];
  try {
    MakeCalls(target, share);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  outcome.reported = TakeReportedNanoseconds();
  // The last thread to finish ends the sample's span.
  if (running.fetch_sub(1, std::memory_order_acq_rel) != 1) {
    return;
  }
  const std::uint64_t now = NowNanoseconds();
  const std::uint64_t cpuNow = platform::ProcessCpuNanoseconds();
  const std::lock_guard<std::mutex> lock(mutex);
  end = now;
  cpuEnd = cpuNow;
  done = true;
  finished.notify_one();
}

void ThreadTeam::Work(int index) {
  // A thread the system will not place runs where it started.
  (void)platform::PlaceTeamThread(index);
  EnterThread(index, count);
  std::uint64_t seen = 0;
  for (;;) {
    TestFixture* target = nullptr;
    std::uint64_t share = 0;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return stopping || sample != seen; });
      if (stopping) {
        return;
      }
      seen = sample;
      target = fixture;
      share = calls;
    }
    waiting.fetch_add(1, std::memory_order_acq_rel);
    while (!released.load(std::memory_order_acquire)) {
      std::this_thread::yield();
    }
    Share(index, *target, share);
  }
}

}  // namespace measuring
}  // namespace zorvik
