// A small suite for worker processes, linked with zorvik::main's entry point
// and the manual clock. Each worker counts itself in the file that
// ZORVIK_TEST_WORKER_COUNT names; the worker whose count is
// ZORVIK_TEST_WORKER_END (every worker for "all") ends at Workers.Ends' first call as
// ZORVIK_TEST_END_HOW says: "crash" (abort), "exit" (exit 0 before any results
// are written), "directory" (its results file replaced by a folder) or
// "throw" (Workers.Ends fails in that process alone).
// ZORVIK_TEST_SLEEP_MS makes Workers.Nap sleep for real in every worker, so
// that a test can signal the run while a later worker samples. Figures.Told
// gives throughput, a counter and a label; Figures.Costly's SetUp costs far
// more than its calls, and it samples automatically. Exits.Thread exits
// from a body thread.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClock;

namespace {

std::uint64_t FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? 0 : std::strtoull(value, nullptr, 10);
}

// This worker's number, counted from 1 in the order the workers started.
std::uint64_t WorkerNumber() {
  static const std::uint64_t number = [] {
    const char* path = std::getenv("ZORVIK_TEST_WORKER_COUNT");
    if (path == nullptr) {
      return std::uint64_t{0};
    }
    std::uint64_t count = 0;
    std::ifstream(path) >> count;
    std::ofstream(path) << count + 1;
    return count + 1;
  }();
  return number;
}

// Each worker its own speed, so that the processes' medians differ.
std::uint64_t Cost(std::uint64_t base) { return base + WorkerNumber() * base / 10; }

class Told : public zorvik::TestFixture {
 public:
  void SetUp() override {
    SetBytesPerCall(1000);
    SetItemsPerCall(4);
    SetLabel("told");
    hits = &Counter("hits");
  }

 protected:
  double* hits = nullptr;
};

class Costly : public zorvik::TestFixture {
 public:
  void SetUp() override { AdvanceClock(100000); }
};

}  // namespace

DECLARE_BASELINE(Workers, Base, 20, 10) { AdvanceClock(Cost(100)); }
DECLARE_BENCHMARK(Workers, Twice, 20, 10) { AdvanceClock(Cost(200)); }
DECLARE_BENCHMARK(Workers, Ends, 20, 10) {
  const char* const end = std::getenv("ZORVIK_TEST_WORKER_END");
  if (WorkerNumber() != 0 && end != nullptr &&
      (std::string(end) == "all" || WorkerNumber() == FromEnvironment("ZORVIK_TEST_WORKER_END"))) {
    const std::string how = std::getenv("ZORVIK_TEST_END_HOW");
    if (how == "crash") {
      std::abort();
    }
    if (how == "exit") {
      std::exit(0);
    }
    // The results file, the one file in TMPDIR while a worker runs, becomes a
    // folder that holds a file; the entry runs on.
    if (how == "directory") {
      static const bool replaced = [] {
        std::vector<std::filesystem::path> files;
        for (const auto& file : std::filesystem::directory_iterator(std::getenv("TMPDIR"))) {
          files.push_back(file.path());
        }
        for (const std::filesystem::path& file : files) {
          std::filesystem::remove(file);
          std::filesystem::create_directory(file);
          std::ofstream(file / "inside") << "not results";
        }
        return true;
      }();
      (void)replaced;
      AdvanceClock(Cost(300));
      return;
    }
    throw std::runtime_error("broken in this process");
  }
  AdvanceClock(Cost(300));
}
DECLARE_BENCHMARK(Workers, Nap, 3, 1) {
  static const std::uint64_t milliseconds = FromEnvironment("ZORVIK_TEST_SLEEP_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  AdvanceClock(1);
}
DECLARE_BENCHMARK_F(Figures, Told, Told, 5, 10) {
  *hits += 2;
  AdvanceClock(100);
}
DECLARE_BENCHMARK_F(Figures, Costly, Costly, 0, 10) { AdvanceClock(10); }
// Thread 1 of 2 calls std::exit: the run names the entry, though the thread
// that exits is not the one that runs the entries.
DECLARE_BENCHMARK_MT(Exits, Thread, 1, 1, zorvik::Threads(2)) {
  if (ThreadIndex() == 1) {
    std::exit(0);
  }
}
