// A small suite for zorvik::Main's command line, linked with zorvik::main's
// entry point and the manual clock. ZORVIK_TEST_FAIL names the failures to
// stage ("body", "setup", "teardown", "factory", "other", "null", "base",
// "abort", "exit");
// ZORVIK_TEST_SLEEP_MS makes Sleepy.Nap sleep for real, so that a test can
// signal the run while it samples.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClock;

namespace {

bool Failing(const char* what) {
  const char* failures = std::getenv("ZORVIK_TEST_FAIL");
  return failures != nullptr && std::strstr(failures, what) != nullptr;
}

class Staged : public zorvik::TestFixture {
 public:
  void SetUp() override {
    if (Failing("setup")) {
      throw std::runtime_error("SetUp failed on purpose");
    }
  }
  void TearDown() override {
    if (Failing("teardown")) {
      throw std::logic_error("TearDown failed on purpose");
    }
  }
};

class StagedFactory : public zorvik::Factory {
 public:
  std::shared_ptr<zorvik::TestFixture> MakeFixture() override {
    if (Failing("factory")) {
      throw std::runtime_error("no fixture today");
    }
    if (Failing("null")) {
      return nullptr;
    }
    return std::make_shared<zorvik::GenericFactory<Staged>>()->MakeFixture();
  }
};

}  // namespace

DECLARE_BASELINE(Alpha, Base, 2, 10) { AdvanceClock(3); }
DECLARE_BENCHMARK(Alpha, Fast, 2, 10) { AdvanceClock(6); }
DECLARE_BENCHMARK(Alpha, Slow, 0, 10) { AdvanceClock(900); }
DECLARE_BASELINE(Beta, Base, 1, 4) {
  if (Failing("base")) {
    throw std::runtime_error("the baseline failed");
  }
  AdvanceClock(5);
}
DECLARE_BENCHMARK(Beta, Other, 1, 4) { AdvanceClock(10); }
DECLARE_BENCHMARK(Beta, Body, 1, 1) {
  if (Failing("abort")) {
    std::abort();
  }
  if (Failing("exit")) {
    std::exit(0);
  }
  if (Failing("other")) {
    throw 42;  // not a std::exception
  }
  if (Failing("body")) {
    throw std::runtime_error("the body failed");
  }
  AdvanceClock(7);
}
DECLARE_BENCHMARK_F(Beta, Hooks, Staged, 1, 1) { AdvanceClock(8); }
DECLARE_BENCHMARK(Sleepy, Nap, 200, 1) {
  static const char* const milliseconds = std::getenv("ZORVIK_TEST_SLEEP_MS");
  if (milliseconds != nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(milliseconds)));
  }
  AdvanceClock(1);
}

namespace {
const auto madeHandle =
    zorvik::RegisterTest("Beta", "Made", 1, 1, std::make_shared<StagedFactory>());
}  // namespace
