// A small suite for the HTML page, linked with zorvik::main's entry point and
// the manual clock: three groups, one of them spanning more than a factor of
// 20, names and a failure message that need escaping, a failing entry and one
// without calls. Each call of an entry's k-th sample costs base + k % period *
// step microseconds, so the samples spread. ZORVIK_TEST_SLEEP_MS makes each
// sample of Steady.Twice sleep for real first, so that a test can signal the
// run while it samples.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

namespace {

// The group whose name is markup, quotes and an ampersand.
constexpr const char* kOddGroup = "Odd & <b>'bold'</b> \"quoted\"";

// Each instantiation counts its own samples: one per entry.
template <std::uint64_t Base, std::uint64_t Step, std::uint64_t Period>
class Cost : public zorvik::TestFixture {
 public:
  void SetUp() override { cost = Base + samples++ % Period * Step; }

 protected:
  void UserBenchmark() override { zorvik_test::AdvanceClock(cost); }

 private:
  static inline std::uint64_t samples = 0;
  std::uint64_t cost = Base;
};

class Sleepy : public Cost<200, 2, 4> {
 public:
  void SetUp() override {
    static const char* const milliseconds = std::getenv("ZORVIK_TEST_SLEEP_MS");
    if (milliseconds != nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(milliseconds)));
    }
    Cost::SetUp();
  }
};

class Breaks : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { throw std::runtime_error("broke <here> & \"there\""); }
};

template <class Fixture>
std::shared_ptr<zorvik::Factory> Make() {
  return std::make_shared<zorvik::GenericFactory<Fixture>>();
}

// Baselines run first, then benchmarks, each in this order.
const auto handles = {
    zorvik::RegisterBaseline("Steady", "Base", 8, 10, Make<Cost<100, 1, 4>>()),
    zorvik::RegisterBaseline("Spread", "Base", 6, 10, Make<Cost<2, 1, 2>>()),
    zorvik::RegisterTest("Steady", "Twice", 8, 10, Make<Sleepy>()),
    zorvik::RegisterTest("Spread", "Slow", 6, 10, Make<Cost<300, 40, 3>>()),
    zorvik::RegisterTest("Spread", "<script>alert(1)</script>", 4, 10, Make<Cost<50, 5, 2>>()),
    zorvik::RegisterTest(kOddGroup, "Fine", 5, 10, Make<Cost<7, 1, 3>>()),
    zorvik::RegisterTest(kOddGroup, "Breaks", 3, 10, Make<Breaks>()),
    zorvik::RegisterTest(kOddGroup, "NoCalls", 2, 0, Make<Cost<9, 0, 1>>()),
    zorvik::RegisterTest(kOddGroup, "bytes\x01\xff\xc3\xa9", 3, 10, Make<Cost<8, 0, 1>>()),
};

}  // namespace
