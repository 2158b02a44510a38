// Declares entries through the public header only, runs them, and checks the
// report order and the records behind the declarations' handles.
#include <zorvik/zorvik.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Registers two entries by macro and a third by a direct call, runs all three with std::cout
// captured, then checks the report text and the records. The exit status is 0 only if both checks
// pass. The sink is volatile so that the compiler can't drop the increments.
volatile unsigned sink = 0;

class Counter : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { sink = sink + 1; }
};

}  // namespace

DECLARE_BASELINE(Example, Base, 3, 1000) { sink = sink + 1; }
DECLARE_BENCHMARK(Example, Twice, 2, 1000) {
  sink = sink + 1;
  sink = sink + 1;
}

int main(int argc, char** argv) {
  // Must come before Run, which would otherwise not see this entry; the returned pointer gives
  // access to its record afterwards.
  const std::shared_ptr<zorvik::BenchmarkInfo> direct = zorvik::RegisterTest(
      "Example", "Direct", 1, 10, std::make_shared<zorvik::GenericFactory<Counter>>());

  std::ostringstream report;
  std::streambuf* const previous = std::cout.rdbuf(report.rdbuf());
  zorvik::Run(argc, argv);
  // The old buffer goes back before the report is echoed, and before the local stream that owns
  // the temporary one is destroyed.
  std::cout.rdbuf(previous);
  std::cout << report.str();

  const std::string text = report.str();
  const auto base = text.find("[ RUN      ] Example.Base -- 3 samples, 1000 ops per run.");
  const auto twice = text.find("[ RUN      ] Example.Twice -- 2 samples, 1000 ops per run.");
  const auto last = text.find("[ RUN      ] Example.Direct -- 1 run, 10 ops per run.");
  // npos is the largest value, so a missing Base or Twice already fails a comparison; only the
  // last position needs its own test.
  const bool ordered = base < twice && twice < last && last != std::string::npos;
  const bool measured = ZorvikUserBaseline_Example_Base_handle->getTotalRunTime() >=
                            ZorvikUserBaseline_Example_Base_handle->getRunTime() &&
                        ZorvikUserBaseline_Example_Base_handle->getBaselineUnit() ==
                            ZorvikUserBaseline_Example_Base_handle->getRunTime() &&
                        ZorvikUserBenchmark_Example_Twice_handle->getSamples() == 2 &&
                        direct->getRunTime() != ~std::uint64_t{0};
  if (!ordered || !measured || text.find("Completed.  3 tests complete.") == std::string::npos) {
    std::cerr << "consumer: unexpected report or records\n";
    return 1;
  }
  std::cerr << "consumer: ok\n";
  return 0;
}
