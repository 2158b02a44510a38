// A run over the report's edge cases: two baselines in one group, a slow
// automatic baseline, a benchmark whose group has no baseline, one with an
// empty group, and one with no calls per sample.
#include <memory>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

DECLARE_BENCHMARK(Pair, EarlyBench, 1, 1) { zorvik_test::AdvanceClock(250); }
DECLARE_BASELINE(Pair, First, 1, 1) { zorvik_test::AdvanceClock(100); }
DECLARE_BASELINE(Pair, Second, 2, 1) { zorvik_test::AdvanceClock(400); }
DECLARE_BASELINE(Slow, Lone, 0, 2) { zorvik_test::AdvanceClock(25000); }
DECLARE_BENCHMARK(NoBase, Orphan, 3, 10) { zorvik_test::AdvanceClock(1); }
DECLARE_BENCHMARK(NoBase, NoCalls, 1, 0) { zorvik_test::AdvanceClock(1); }

namespace {

class Nameless : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { zorvik_test::AdvanceClock(3); }
};

// The macros need an identifier for the group; the function takes any text.
const auto namelessHandle = zorvik::RegisterTest(
    "", "Nameless", 1, 1, std::make_shared<zorvik::GenericFactory<Nameless>>());

}  // namespace

DECLARE_BENCHMARK(Pair, LateBench, 1, 1) { zorvik_test::AdvanceClock(300); }

int main(int argc, char** argv) {
  zorvik::Run(argc, argv);
  return 0;
}
