// A small suite for the regression gate, linked with zorvik::main's entry point
// and the manual clock. ZORVIK_TEST_SLOWDOWN makes Gate.Slowed and Gate.Few
// that many per cent slower; ZORVIK_TEST_FAIL makes Gate.Breaks throw;
// ZORVIK_TEST_SLEEP_MS makes Gate.Nap sleep for real, so that a test can
// signal the run while it samples.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClock;

namespace {

std::uint64_t FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? 0 : std::strtoull(value, nullptr, 10);
}

// The manual clock makes every sample of a body equally long: each sample
// draws its own cost per call, spread over +-5 % of the base cost, so that the
// U test sees noise. The sequence is fixed, so an unchanged suite repeats it.
class Jittered : public zorvik::TestFixture {
 public:
  void SetUp() override {
    static std::uint64_t sample = 0;
    jitter = static_cast<std::int64_t>((sample++ * 7) % 11) - 5;
  }

 protected:
  // Microseconds per call: `base`, slowed as the environment says when
  // `slowed`, plus this sample's jitter of base / 100 per step.
  [[nodiscard]] std::uint64_t Cost(std::uint64_t base, bool slowed) const {
    const std::uint64_t percent = slowed ? 100 + FromEnvironment("ZORVIK_TEST_SLOWDOWN") : 100;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(base * percent / 100) +
                                      jitter * static_cast<std::int64_t>(base / 100));
  }

 private:
  std::int64_t jitter = 0;
};

}  // namespace

DECLARE_BASELINE_F(Gate, Base, Jittered, 30, 10) { AdvanceClock(Cost(100, false)); }
DECLARE_BENCHMARK_F(Gate, Steady, Jittered, 30, 10) { AdvanceClock(Cost(200, false)); }
DECLARE_BENCHMARK_F(Gate, Slowed, Jittered, 30, 10) { AdvanceClock(Cost(300, true)); }
DECLARE_BENCHMARK_F(Gate, Few, Jittered, 3, 10) { AdvanceClock(Cost(400, true)); }
DECLARE_BENCHMARK(Gate, Breaks, 5, 1) {
  if (std::getenv("ZORVIK_TEST_FAIL") != nullptr) {
    throw std::runtime_error("broken on purpose");
  }
  AdvanceClock(50);
}
DECLARE_BENCHMARK(Gate, Nap, 200, 1) {
  static const std::uint64_t milliseconds = FromEnvironment("ZORVIK_TEST_SLEEP_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  AdvanceClock(1);
}
