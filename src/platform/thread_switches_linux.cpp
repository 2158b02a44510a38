// The calling thread's switches on Linux: getrusage(RUSAGE_THREAD) and a perf
// software event for the migrations.
#include <linux/perf_event.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "platform/thread_switches.h"

namespace zorvik {
namespace platform {

namespace {

// The thread's migrations counter, opened on its first reading and closed
// when the thread ends. perf's context-switch event does not tell the
// involuntary switches from the others, which getrusage does: only the
// migrations come from perf.
class MigrationCounter {
 public:
  MigrationCounter() {
    perf_event_attr attributes{};
    attributes.size = sizeof attributes;
    attributes.type = PERF_TYPE_SOFTWARE;
    attributes.config = PERF_COUNT_SW_CPU_MIGRATIONS;
    // The kernel counts migrations in its own code: excluding it would count
    // none, so a host that allows only user-space counting has no counter.
    attributes.exclude_hv = 1;
    // glibc wraps no perf_event_open.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg)
    descriptor = static_cast<int>(
        syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
    // NOLINTEND(cppcoreguidelines-pro-type-vararg)
  }
  ~MigrationCounter() {
    if (descriptor >= 0) {
      close(descriptor);
    }
  }
  MigrationCounter(const MigrationCounter&) = delete;
  MigrationCounter& operator=(const MigrationCounter&) = delete;

  [[nodiscard]] bool open() const { return descriptor >= 0; }

  // The count so far; without perf, what the CPU changes between readings
  // show, at least one for each change.
  std::uint64_t Read() {
    if (descriptor >= 0) {
      std::uint64_t count = 0;
      if (read(descriptor, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
        return count;
      }
      return seen;
    }
    const int cpu = sched_getcpu();
    if (cpu >= 0 && lastCpu >= 0 && cpu != lastCpu) {
      ++seen;
    }
    lastCpu = cpu;
    return seen;
  }

 private:
  int descriptor = -1;
  int lastCpu = -1;
  std::uint64_t seen = 0;
};

MigrationCounter& ThreadCounter() {
  thread_local MigrationCounter counter;
  return counter;
}

}  // namespace

std::optional<ThreadSwitches> ReadThreadSwitches() noexcept {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) {
    return std::nullopt;
  }
  ThreadSwitches switches;
  // glibc declares each field in a union with its word-sized twin.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
  switches.involuntary = static_cast<std::uint64_t>(usage.ru_nivcsw);
  switches.voluntary = static_cast<std::uint64_t>(usage.ru_nvcsw);
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
  switches.migrations = ThreadCounter().Read();
  return switches;
}

const char* ThreadSwitchesSource() noexcept {
  return ThreadCounter().open() ? "perf events" : "getrusage, CPU changes";
}

}  // namespace platform
}  // namespace zorvik
