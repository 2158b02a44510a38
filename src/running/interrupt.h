// SIGINT, SIGTERM and SIGHUP during zorvik::Main: the run ends after the
// current sample.
#ifndef ZORVIK_SRC_RUNNING_INTERRUPT_H
#define ZORVIK_SRC_RUNNING_INTERRUPT_H

#include <array>
#include <atomic>

namespace zorvik {
namespace runner {

// While it exists, the first SIGINT, SIGTERM or SIGHUP is kept in `signal()`
// for the run to see; a second one ends the process at once, as if no handler
// were installed. SIGPIPE is ignored, so that a write to a reader that went
// away fails instead of ending the process. The previous handlers come back
// when it goes.
class InterruptHandlers {
 public:
  InterruptHandlers();
  ~InterruptHandlers();
  InterruptHandlers(const InterruptHandlers&) = delete;
  InterruptHandlers& operator=(const InterruptHandlers&) = delete;

  [[nodiscard]] static const std::atomic<int>& signal();

 private:
  using Handler = void (*)(int);
  // SIGINT, SIGTERM, SIGHUP and SIGPIPE's.
  std::array<Handler, 4> previous{};
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_INTERRUPT_H
