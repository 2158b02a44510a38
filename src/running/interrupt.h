// SIGINT and SIGTERM during zorvik::Main: the run ends after the current sample.
#ifndef ZORVIK_SRC_RUNNING_INTERRUPT_H
#define ZORVIK_SRC_RUNNING_INTERRUPT_H

#include <atomic>

namespace zorvik {
namespace runner {

// While it exists, the first SIGINT or SIGTERM is kept in `signal()` for the
// run to see; a second one ends the process at once, as if no handler were
// installed. The previous handlers come back when it goes.
class InterruptHandlers {
 public:
  InterruptHandlers();
  ~InterruptHandlers();
  InterruptHandlers(const InterruptHandlers&) = delete;
  InterruptHandlers& operator=(const InterruptHandlers&) = delete;

  [[nodiscard]] static const std::atomic<int>& signal();

 private:
  using Handler = void (*)(int);
  Handler previousInterrupt;
  Handler previousTerminate;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_INTERRUPT_H
