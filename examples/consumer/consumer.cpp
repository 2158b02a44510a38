// A benchmark file that holds only declarations: zorvik::main supplies main.
// Its fixture reports from every TearDown what the sample did, so that a
// reader of the report can tell that SetUp and TearDown ran once per sample
// around all of its calls, and the DONE line that SetUp's pause was not timed.
#include <zorvik/zorvik.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <numeric>
#include <thread>
#include <vector>

class Numbers : public zorvik::TestFixture {
 public:
  void SetUp() override {
    ++setUps;
    values.assign(1000, 0);
    std::iota(values.begin(), values.end(), 1);
    // Were SetUp inside the timed span, no sample could take less than this.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  void TearDown() override {
    std::cout << "consumer: TearDown after " << setUps << " SetUp and " << calls << " calls"
              << std::endl;
  }

 protected:
  std::vector<int> values;
  std::uint64_t calls = 0;

 private:
  int setUps = 0;
};

DECLARE_BASELINE_F(Consumer, Ends, Numbers, 5, 1000) {
  ++calls;
  zorvik::DoNotOptimize(values.front() + values.back());
}

DECLARE_BENCHMARK_F(Consumer, Sum, Numbers, 4, 1000) {
  ++calls;
  zorvik::DoNotOptimize(std::accumulate(values.begin(), values.end(), 0));
}
