// A run of N groups, each with one baseline and one benchmark of zero calls
// and one sample: what the harness costs per entry when the bodies cost
// nothing. Reports registration, each stage, the whole run and, after it, the
// stage's baseline lookups alone, in microseconds.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/registry.h"
#include "result_line.h"
#include "stage_clock.h"
#include "zorvik/zorvik.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// The stage whose banner text begins with `text`.
Clock::time_point StageStart(const zorvik_bench::StageClock& clock, const std::string& text) {
  for (const auto& stage : clock.stages()) {
    if (stage.first.compare(0, text.size(), text) == 0) {
      return stage.second;
    }
  }
  std::abort();  // the report lacks a stage banner
}

}  // namespace

// Argument: the number of groups.
int main(int argc, char** argv) {
  const std::uint64_t groups = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();

  const Clock::time_point registering = Clock::now();
  std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> records;
  for (std::uint64_t i = 0; i < groups; ++i) {
    const std::string group = "ScaleGroup" + std::to_string(i);
    records.push_back(zorvik::RegisterBaseline(group.c_str(), "Baseline", 1, 0, factory));
    records.push_back(zorvik::RegisterTest(group.c_str(), "Benchmark", 1, 0, factory));
  }
  const Clock::time_point registered = Clock::now();

  zorvik_bench::StageClock stageClock(std::cout.rdbuf());
  std::streambuf* const previous = std::cout.rdbuf(&stageClock);
  const Clock::time_point start = Clock::now();
  zorvik::Run(argc, argv);
  const Clock::time_point end = Clock::now();
  std::cout.rdbuf(previous);

  std::uint64_t sampled = 0;
  for (const auto& record : records) {
    sampled += record->getTotalRunTime();
  }
  // The benchmark stage's lookups alone: one findBaseline per group, as each
  // BASELINE line makes.
  const Clock::time_point lookingUp = Clock::now();
  std::uint64_t found = 0;
  for (std::uint64_t i = 0; i < groups; ++i) {
    found += zorvik::BenchmarkRegistry::instance()
                 .findBaseline("ScaleGroup" + std::to_string(i))
                 .use_count() != 0;
  }
  const Clock::time_point lookedUp = Clock::now();
  if (found != groups) {
    std::abort();  // every group has its baseline
  }

  const Clock::time_point baselining = StageStart(stageClock, "Baselining");
  const Clock::time_point benchmarking = StageStart(stageClock, "Benchmarking");
  const Clock::time_point completed = StageStart(stageClock, "Completed.");
  using zorvik_bench::PrintResult;
  PrintResult("entries", static_cast<double>(records.size()));
  PrintResult("register_us", Microseconds(registering, registered));
  PrintResult("baseline_stage_us", Microseconds(baselining, benchmarking));
  PrintResult("benchmark_stage_us", Microseconds(benchmarking, completed));
  PrintResult("run_us", Microseconds(start, end));
  PrintResult("lookup_us", Microseconds(lookingUp, lookedUp));
  PrintResult("sampled_us", static_cast<double>(sampled));
  return 0;
}
