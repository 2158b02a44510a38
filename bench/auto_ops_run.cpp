// Table 1's three bodies in one zorvik::Run, with table 1's calls per sample or
// (--auto) with calls per sample chosen by zorvik (kAutoOps). Reports each
// body's best time per call, its calls per sample and the time before its
// first sample (from the line before its RUN line to that line, which zorvik
// prints once the calls are chosen), and the summed sample time of all three.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "body_fixtures.h"
#include "plan.h"
#include "result_line.h"
#include "stage_clock.h"
#include "zorvik/zorvik.h"

namespace {

template <class T>
std::shared_ptr<zorvik::Factory> MakeFactory() {
  return std::make_shared<zorvik::GenericFactory<T>>();
}

// Microseconds from the report line before `entry`'s RUN line to that line.
double BeforeFirstSample(const zorvik_bench::StageClock& clock, const std::string& entry) {
  // The clock's tag is "[", so each text starts after it.
  const std::string run = " RUN      ] " + entry + " ";
  const auto& lines = clock.stages();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].first.compare(0, run.size(), run) == 0) {
      return std::chrono::duration<double, std::micro>(lines[i].second - lines[i - 1].second)
          .count();
    }
  }
  std::abort();  // the report lacks the entry's RUN line
}

}  // namespace

// Arguments: [--smoke] [--auto].
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  const bool automatic = HasFlag(argc, argv, "--auto");
  const std::shared_ptr<zorvik::Factory> factories[] = {
      MakeFactory<EmptyFixture>(), MakeFactory<SineFixture>(), MakeFactory<RandomFixture>()};
  std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> records;
  for (std::size_t i = 0; i < sizeof(kBodies) / sizeof(kBodies[0]); ++i) {
    const std::uint64_t ops = automatic ? zorvik::kAutoOps : OpsFor(kBodies[i].ops, smoke);
    records.push_back(
        zorvik::RegisterTest("AutoOps", kBodies[i].key, SamplesFor(smoke), ops, factories[i]));
  }

  StageClock lineClock(std::cout.rdbuf(), "[");
  std::streambuf* const previous = std::cout.rdbuf(&lineClock);
  zorvik::Run(argc, argv);
  std::cout.rdbuf(previous);

  std::uint64_t sampled = 0;
  for (const auto& record : records) {
    const std::string key = record->getTestName();
    PrintResult(key + ".ns", static_cast<double>(record->getRunTime()) * 1000.0 /
                                 static_cast<double>(record->getOps()));
    PrintResult(key + ".ops", static_cast<double>(record->getOps()));
    std::vector<std::uint64_t> samples = record->getSampleTimes();
    std::sort(samples.begin(), samples.end());
    PrintResult(key + ".sample_us", static_cast<double>(samples[samples.size() / 2]));
    PrintResult(key + ".before_first_us", BeforeFirstSample(lineClock, record->getShort()));
    sampled += record->getTotalRunTime();
  }
  PrintResult("sampled_us", static_cast<double>(sampled));
  return 0;
}
