// Catch2's figures for the three bodies: its own loop around each body, its
// own samples, the mean per iteration that its analysis estimates.
#define CATCH_CONFIG_RUNNER
#define CATCH_CONFIG_ENABLE_BENCHMARKING
#include <catch2/catch.hpp>

#include <string>
#include <vector>

#include "bodies.h"
#include "plan.h"
#include "result_line.h"

namespace {

// Hands each benchmark's figure on; Catch2's own report goes to standard
// output, which the table program discards. Catch2 declines a body whose loop
// takes no measurable time ("could not measure benchmark, maybe it was
// optimized away"), which is passed on as a refusal.
struct ResultListener : Catch::TestEventListenerBase {
  using TestEventListenerBase::TestEventListenerBase;
  void benchmarkPreparing(std::string const& name) override { current = name; }
  void benchmarkEnded(Catch::BenchmarkStats<> const& stats) override {
    zorvik_bench::PrintResult(stats.info.name, stats.mean.point.count());
  }
  void benchmarkFailed(std::string const& /*error*/) override {
    zorvik_bench::PrintRefusal(current);
  }

  std::string current;
};

}  // namespace

CATCH_REGISTER_LISTENER(ResultListener)

// The names are the keys of kBodies, in the same order.
TEST_CASE("bodies") {
  BENCHMARK("empty") { zorvik_bench::EmptyBody(); };
  BENCHMARK("sine") { zorvik_bench::SineOfConstant(); };
  BENCHMARK("random") { zorvik_bench::SineOfRandom(); };
}

int main(int argc, char** argv) {
  // Its defaults, except for a smoke run.
  std::vector<std::string> arguments = {argv[0]};
  if (zorvik_bench::IsSmoke(argc, argv)) {
    arguments.insert(arguments.end(), {"--benchmark-samples", "5", "--benchmark-resamples", "100",
                                       "--benchmark-warmup-time", "1"});
  }
  std::vector<char*> pointers;
  for (auto& argument : arguments) {
    pointers.push_back(&argument[0]);
  }
  Catch::Session session;
  return session.run(static_cast<int>(pointers.size()), pointers.data());
}
