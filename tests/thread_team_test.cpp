// The threads of a threaded sample, real ones: the calling thread takes part
// as thread 0, and the others run where --affinity's list, or the CPUs the
// process started with, put them.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <array>
#include <set>
#include <thread>
#include <vector>

#include "measuring/thread_team.h"
#include "platform/host_state.h"
#include "zorvik/fixture.h"

namespace {

constexpr int kMostThreads = 4;

// Where each thread made its calls.
struct Seen {
  std::thread::id id;
  int count = 0;
  int cpu = -1;
  int allowedCpus = 0;
};
std::array<Seen, kMostThreads> seen;

class Where final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 public:
  static int CountHere() { return ThreadCount(); }

 protected:
  void UserBenchmark() override {
    Seen& mine = seen.at(static_cast<std::size_t>(ThreadIndex()));
    mine.id = std::this_thread::get_id();
    mine.count = ThreadCount();
#if defined(__linux__)
    mine.cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
      mine.allowedCpus = CPU_COUNT(&set);
    }
#endif
  }
};

void Sample(int threads) {
  seen = {};
  zorvik::measuring::ThreadTeam team(threads);
  Where fixture;
  (void)team.Time(fixture, 3);
}

TEST(ThreadTeam, TheCallingThreadIsThreadZero) {
  for (const int threads : {1, 2, kMostThreads}) {
    SCOPED_TRACE(threads);
    Sample(threads);
    EXPECT_EQ(seen[0].id, std::this_thread::get_id());
    std::set<std::thread::id> ids;
    for (int index = 0; index < threads; ++index) {
      ids.insert(seen.at(static_cast<std::size_t>(index)).id);
      EXPECT_EQ(seen.at(static_cast<std::size_t>(index)).count, threads);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(threads));
    EXPECT_EQ(Where::CountHere(), 1);  // back to a thread of its own after the sample
  }
}

#if defined(__linux__)
// Pins this process's thread: the last test of the binary.
TEST(ThreadTeam, ThreadsLeaveAPinnedMeasuringThreadOrTakeTheirOwnCpus) {
  cpu_set_t starting;
  CPU_ZERO(&starting);
  ASSERT_EQ(sched_getaffinity(0, sizeof(starting), &starting), 0);
  std::vector<unsigned> allowed;
  unsigned outside = CPU_SETSIZE;
  for (unsigned cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &starting)) {
      allowed.push_back(cpu);
    } else if (outside == CPU_SETSIZE) {
      outside = cpu;
    }
  }
  if (outside != CPU_SETSIZE) {
    EXPECT_FALSE(zorvik::platform::StartedWithCpu(outside));
    EXPECT_FALSE(zorvik::platform::PinThreadToCpu(outside));
  }
  if (allowed.size() < 2) {
    GTEST_SKIP() << "the process may run on one CPU only";
  }
  ASSERT_TRUE(zorvik::platform::PinThreadToCpu(allowed[0]));

  // One CPU given: the measuring thread's; the other thread runs on the
  // process's other CPUs.
  zorvik::platform::SetTeamCpus({allowed[0]});
  Sample(2);
  EXPECT_EQ(seen[0].cpu, static_cast<int>(allowed[0]));
  EXPECT_EQ(seen[0].allowedCpus, 1);
  EXPECT_EQ(seen[1].allowedCpus, static_cast<int>(allowed.size()) - 1);
  EXPECT_NE(seen[1].cpu, static_cast<int>(allowed[0]));

  // A list: each thread on its own CPU.
  zorvik::platform::SetTeamCpus({allowed[0], allowed[1]});
  Sample(2);
  EXPECT_EQ(seen[0].cpu, static_cast<int>(allowed[0]));
  EXPECT_EQ(seen[1].cpu, static_cast<int>(allowed[1]));
  EXPECT_EQ(seen[1].allowedCpus, 1);

  zorvik::platform::SetTeamCpus({});
  (void)sched_setaffinity(0, sizeof(starting), &starting);
}
#endif

}  // namespace
