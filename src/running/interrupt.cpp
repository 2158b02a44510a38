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

// SIGHUP (the terminal went away) ends a run as SIGTERM does. A reader of
// standard output that goes away (SIGPIPE) is a closed standard output: the
// writes fail, the run goes on, its files are written and the status says so.
// Windows has neither signal.
InterruptHandlers::InterruptHandlers() {
  received = 0;
  previous[0] = std::signal(SIGINT, OnSignal);
  previous[1] = std::signal(SIGTERM, OnSignal);
#if defined(SIGHUP)
  previous[2] = std::signal(SIGHUP, OnSignal);
#endif
#if defined(SIGPIPE)
  previous[3] = std::signal(SIGPIPE, SIG_IGN);
#endif
}

InterruptHandlers::~InterruptHandlers() {
  const auto restore = [this](int number, std::size_t slot) {
    std::signal(number, previous.at(slot) == SIG_ERR ? SIG_DFL : previous.at(slot));
  };
  restore(SIGINT, 0);
  restore(SIGTERM, 1);
#if defined(SIGHUP)
  restore(SIGHUP, 2);
#endif
#if defined(SIGPIPE)
  restore(SIGPIPE, 3);
#endif
}

const std::atomic<int>& InterruptHandlers::signal() { return received; }

}  // namespace runner
}  // namespace zorvik
