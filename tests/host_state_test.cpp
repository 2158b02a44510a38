// The host's state read from Linux's files laid out in a temporary folder,
// and the console's warnings about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host_state.h"
#include "reporting/host_warnings.h"

namespace {

namespace fs = std::filesystem;
using zorvik::platform::HostState;
using zorvik::platform::ReadLinuxHostState;

// Gives each test an empty folder that stands in for the root of the file system, so the outcome
// does not depend on the machine that runs it.
class HostFiles : public ::testing::Test {
 protected:
  // The test's name is part of the folder's name, so tests of this suite running side by side do
  // not share files.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("zorvik_host_state_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left; a stale file would break the test
    // about missing ones.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // The path must be relative: joining an absolute path to root would discard root and write to
  // the real location.
  void Write(const std::string& path, const std::string& text) const {
    const fs::path file = root / path;
    fs::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the text is on
    // disk before anything reads it.
    std::ofstream(file) << text;
  }

  fs::path root;
};

TEST_F(HostFiles, ReadsWhatTheFilesSay) {
  Write("sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave\n");
  Write("sys/devices/system/cpu/cpufreq/boost", "1\n");
  // The hypervisor flag is what marks a virtual machine. Each processor block adds one clock
  // speed, in file order.
  Write("proc/cpuinfo",
        "processor\t: 0\ncpu MHz\t\t: 2596.120\nflags\t\t: fpu tsc hypervisor lahf_lm\n\n"
        "processor\t: 1\ncpu MHz\t\t: 3400.5\nflags\t\t: fpu tsc hypervisor lahf_lm\n");
  Write("proc/loadavg", "10.65 11.62 8.07 7/395 20838\n");
  // Each index folder describes one cache. Sizes are in units of 1024 bytes, and the CPU list is
  // counted with its ranges expanded: 0-3,8,10-11 is 4 + 1 + 2 = 7 sharers.
  const std::string cache = "sys/devices/system/cpu/cpu0/cache/";
  Write(cache + "index0/level", "1\n");
  Write(cache + "index0/type", "Data\n");
  Write(cache + "index0/size", "48K\n");
  Write(cache + "index0/shared_cpu_list", "0-1\n");
  Write(cache + "index1/level", "3\n");
  Write(cache + "index1/type", "Unified\n");
  Write(cache + "index1/size", "32768K\n");
  Write(cache + "index1/shared_cpu_list", "0-3,8,10-11\n");
  const HostState state = ReadLinuxHostState(root.string());
  EXPECT_EQ(state.governor, "powersave");
  EXPECT_EQ(state.boost, true);
  EXPECT_EQ(state.mhzPerCpu, (std::vector<double>{2596.12, 3400.5}));
  // Asserted, because the next lines dereference the optional.
  ASSERT_TRUE(state.loadAverage.has_value());
  EXPECT_EQ((*state.loadAverage)[0], 10.65);
  EXPECT_EQ((*state.loadAverage)[2], 8.07);
  EXPECT_EQ(state.virtualMachine, true);
  ASSERT_EQ(state.caches.size(), 2U);
  EXPECT_EQ(state.caches[0].type, "Data");
  EXPECT_EQ(state.caches[0].level, 1);
  EXPECT_EQ(state.caches[0].bytes, 48 * 1024);
  EXPECT_EQ(state.caches[0].sharing, 2);
  EXPECT_EQ(state.caches[1].bytes, 32LL * 1024 * 1024);
  EXPECT_EQ(state.caches[1].sharing, 7);
}

// A machine without cpufreq, or a container without most of /proc, leaves
// those fields empty rather than guessing; a cpuinfo without the flag says
// it is no virtual machine.
TEST_F(HostFiles, SaysNothingOfWhatIsMissing) {
  // Nothing has been written yet, so this reads a root without any files and must neither fail nor
  // invent a governor.
  EXPECT_FALSE(ReadLinuxHostState(root.string()).governor.has_value());
  // There is a flags line but no clock speed: the first allows a definite false for the virtual
  // machine, the second leaves the speeds empty.
  Write("proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu tsc\n");
  Write("sys/devices/system/cpu/cpufreq/boost", "0\n");
  // A file that exists but cannot be parsed counts as unknown, just like a missing one.
  Write("proc/loadavg", "garbage\n");
  const HostState state = ReadLinuxHostState(root.string());
  EXPECT_FALSE(state.governor.has_value());
  EXPECT_EQ(state.boost, false);
  EXPECT_TRUE(state.mhzPerCpu.empty());
  EXPECT_FALSE(state.loadAverage.has_value());
  EXPECT_EQ(state.virtualMachine, false);
  EXPECT_TRUE(state.caches.empty());
  EXPECT_FALSE(state.allowedCpus.has_value());
}

// An unknown field must stay silent, and a known one must warn only when its value can disturb a
// measurement.
TEST(HostWarnings, OneSentencePerCauseAndNothingUnknown) {
  EXPECT_TRUE(zorvik::report::HostWarnings(HostState{}, 8, std::nullopt).empty());
  HostState quiet;
  quiet.governor = "performance";
  quiet.boost = false;
  // With 8 CPUs, 7 are free beside the measuring thread. A load of exactly 7.0 is still accepted,
  // while the 7.01 further down is not.
  quiet.loadAverage = std::array<double, 3>{7.0, 1.0, 1.0};
  quiet.virtualMachine = false;
  quiet.allowedCpus = 8;
  // Eight allowed CPUs draw no warning here because the last argument holds a CPU; with nullopt,
  // as below, they do.
  EXPECT_TRUE(zorvik::report::HostWarnings(quiet, 8, 2U).empty());
  HostState noisy;
  noisy.governor = "powersave";
  noisy.boost = true;
  noisy.loadAverage = std::array<double, 3>{7.01, 1.0, 1.0};
  noisy.virtualMachine = true;
  noisy.allowedCpus = 8;
  // The whole list is compared, so the order of the sentences counts as well as their wording.
  EXPECT_EQ(zorvik::report::HostWarnings(noisy, 8, std::nullopt),
            (std::vector<std::string>{
                "the CPU frequency governor is 'powersave', not 'performance': the clock speed "
                "follows the load",
                "frequency boost is on: the clock speed follows the temperature and the load",
                "the load average (7.01) is above the 7 CPUs free beside the measuring thread: "
                "other work competes with it",
                "it runs in a virtual machine: other guests share the hardware, unseen from here",
                "the measuring thread may move between 8 CPUs; pin it with --affinity=CPU"}));
}

// The pinning advice fits the suite: one CPU for a suite without threads, a
// list where each thread of the largest threaded entry can get a CPU, and no
// advice where it cannot.
TEST(HostWarnings, AdvisePinningOnlyWhereEachThreadCanHaveACpu) {
  struct Case {
    unsigned allowed;
    std::optional<unsigned> pinned;
    int threads;
    std::size_t teamCpus;
    const char* warning;  // empty: none
  };
  const Case cases[] = {
      {8, std::nullopt, 1, 0,
       "the measuring thread may move between 8 CPUs; pin it with --affinity=CPU"},
      {8, 3U, 1, 0, ""},
      {1, std::nullopt, 1, 0, ""},
      {8, std::nullopt, 4, 0,
       "the measuring thread may move between 8 CPUs; give it and each of the up to 4 threads "
       "of its entries a CPU of its own with --affinity=LIST (such as 0-3)"},
      {2, std::nullopt, 4, 0,
       "the measuring thread may move between 2 CPUs, fewer than the 4 threads of its threaded "
       "entries: no pinning gives each a CPU of its own"},
      {8, 0U, 4, 4, ""},
      {8, 0U, 4, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    HostState host;
    host.allowedCpus = c.allowed;
    const std::vector<std::string> warnings =
        zorvik::report::HostWarnings(host, 8, c.pinned, c.threads, c.teamCpus);
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty());
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
  }
}

}  // namespace

namespace {

// --affinity's call: the thread is pinned, and the context can say to which
// CPU; this process's own state then allows it one CPU (where the system tells).
TEST(PinThreadToCpu, PinsAndRemembers) {
  // Holds only if nothing in this process has pinned a CPU earlier.
  EXPECT_FALSE(zorvik::platform::PinnedCpu().has_value());
  // The first CPU this process may run on: under taskset it need not be 0.
  unsigned cpu = 0;
  // A refused CPU returns false and the next is tried; the first success has already pinned the
  // thread when the loop ends. The limit stops the search if every attempt fails.
  while (cpu < 1024 && !zorvik::platform::PinThreadToCpu(cpu)) {
    ++cpu;
  }
  ASSERT_LT(cpu, 1024U);
  EXPECT_EQ(zorvik::platform::PinnedCpu(), cpu);
#if defined(__linux__)
  // Asks the system itself rather than the remembered number, so it shows that the pin took
  // effect.
  EXPECT_EQ(zorvik::platform::CurrentHostState().allowedCpus, 1U);
#endif
  // CPU number 1048576 is far beyond the range searched above and must be refused. Nothing here
  // undoes the earlier pin, so the thread stays on one CPU for later tests.
  EXPECT_FALSE(zorvik::platform::PinThreadToCpu(1U << 20U));
}

}  // namespace
