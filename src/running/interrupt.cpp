// The signal handlers that let zorvik::Main end a run cleanly.
#include "running/interrupt.h"

#include <csignal>

namespace zorvik {
namespace runner {

namespace {

// A signal handler can reach nothing but a global.
std::atomic<int> received{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
static_assert(std::atomic<int>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

extern "C" void OnSignal(int number) {
  if (received.exchange(number) != 0) {
    std::signal(number, SIG_DFL);
    std::raise(number);
  }
}

}  // namespace

InterruptHandlers::InterruptHandlers()
    : previousInterrupt(std::signal(SIGINT, OnSignal)),
      previousTerminate(std::signal(SIGTERM, OnSignal)) {
  received = 0;
}

InterruptHandlers::~InterruptHandlers() {
  std::signal(SIGINT, previousInterrupt == SIG_ERR ? SIG_DFL : previousInterrupt);
  std::signal(SIGTERM, previousTerminate == SIG_ERR ? SIG_DFL : previousTerminate);
}

const std::atomic<int>& InterruptHandlers::signal() { return received; }

}  // namespace runner
}  // namespace zorvik
