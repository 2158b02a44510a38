// A program whose main() ignores its command line and calls
// zorvik::Main(options) with three processes, linked with the manual clock.
// Every process that runs a body appends one line, "PID PARENT_PID INHERITED",
// to the file that ZORVIK_TEST_WORKER_PIDS names; INHERITED is 1 when the
// worker's environment still holds the variable that made it a worker, which
// whatever the worker starts would then inherit.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

void CountThisProcess() {
  static const bool counted = [] {
    const char* path = std::getenv("ZORVIK_TEST_WORKER_PIDS");
    if (path != nullptr) {
      std::ofstream(path, std::ios::app)
          << getpid() << ' ' << getppid() << ' '
          << (std::getenv("ZORVIK_WORKER_RESULTS") != nullptr ? 1 : 0) << '\n';
    }
    return true;
  }();
  (void)counted;
}

}  // namespace

DECLARE_BASELINE(Tree, Base, 5, 10) {
  CountThisProcess();
  zorvik_test::AdvanceClock(100);
}
DECLARE_BENCHMARK(Tree, Twice, 5, 10) {
  CountThisProcess();
  zorvik_test::AdvanceClock(200);
}

int main() {
  zorvik::Options options;
  options.processes = 3;
  options.summary = false;
  return zorvik::Main(options);
}
