// The state loop's slow steps: the start and end of KeepRunning's loop, and a skip.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace benchmark {

State::State(IterationCount maxIterations, std::vector<std::int64_t> ranges, int threadIndex,
             int threadCount, std::string name)
    : max_iterations(maxIterations),
      ranges(std::move(ranges)),
      threadIndex(threadIndex),
      threadCount(threadCount),
      entryName(std::move(name)) {}

bool State::StepSlowly(IterationCount n) {
  if (!started) {
    (void)StartLoop();
    if (left >= n) {
      left -= n;
      return true;
    }
  }
  // A batch larger than what is left runs whole, once.
  if (left > 0 && !finished) {
    overshoot = n - left;
    left = 0;
    return true;
  }
  if (!finished) {
    FinishLoop();
  }
  return false;
}

void State::Skip(const char* kind, const std::string& message) {
  if (!skipped_) {
    skipped_ = true;
    skipMessage = kind + message;
  }
  // KeepRunning's next step ends the loop, and its time stops here.
  if (running) {
    elapsed += zorvik::detail::ReadClock() - start;
    running = false;
  }
  if (cpuTiming) {
    cpuEnd = zorvik::detail::ReadCpuTime();
    cpuTiming = false;
  }
  left = 0;
}

void State::NoSuchArgument(std::size_t pos) const {
  throw std::out_of_range("State::range(" + std::to_string(pos) + "): " + entryName + " has " +
                          std::to_string(ranges.size()) + " argument" +
                          (ranges.size() == 1 ? "" : "s"));
}

}  // namespace benchmark
