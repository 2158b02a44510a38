// A demo-shaped run whose report is longer than any pipe buffer: the four
// demo-like entries, then 3000 quick benchmarks registered before Run. After
// Run it tells on standard error how many of those were sampled, so a caller
// whose standard output failed can still see that the run completed.
#include <cstdio>
#include <memory>
#include <string>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

DECLARE_BASELINE(ZorvikBenchTest, Baseline, 0, 710) { zorvik_test::AdvanceClock(2); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex1, 0, 710) { zorvik_test::AdvanceClock(5); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex2, 1, 710) { zorvik_test::AdvanceClock(5); }

DECLARE_BENCHMARK(ZorvikBenchTest, Complex3, 60, 710) { zorvik_test::AdvanceClock(4); }

namespace {

constexpr int kFillers = 3000;
int fillersSampled = 0;

class Filler : public zorvik::TestFixture {
 public:
  Filler() { ++fillersSampled; }

 protected:
  void UserBenchmark() override { zorvik_test::AdvanceClock(1); }
};

}  // namespace

int main(int argc, char** argv) {
  const std::shared_ptr<zorvik::Factory> factory =
      std::make_shared<zorvik::GenericFactory<Filler>>();
  for (int i = 0; i < kFillers; ++i) {
    (void)zorvik::RegisterTest("Filler", std::to_string(i).c_str(), 1, 1, factory);
  }
  zorvik::Run(argc, argv);
  std::fprintf(stderr, "%d of %d fillers sampled\n", fillersSampled, kFillers);
  return 0;
}
