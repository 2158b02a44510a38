// The empty body's time per call in a fresh process and again after other
// bodies have run, through zorvik's sampling and through the hand-written
// loop, whose one call site every hand body shares.
#include <cstdint>
#include <memory>
#include <string>

#include "body_fixtures.h"
#include "both_loops.h"
#include "hand_loop.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

using zorvik_bench::kBodies;

// The empty body first, then after the sine body, then after the random one;
// the figures under prefix.first, prefix.after_sine and prefix.after_random.
template <class Measure>
void EmptyAfterOthers(const std::string& prefix, bool smoke, Measure measure) {
  const std::uint64_t samples = zorvik_bench::SamplesFor(smoke);
  const auto ops = [smoke](std::size_t body) {
    return zorvik_bench::OpsFor(kBodies[body].ops, smoke);
  };
  zorvik_bench::PrintResult(prefix + ".first", measure(0, samples, ops(0)));
  (void)measure(1, samples, ops(1));
  zorvik_bench::PrintResult(prefix + ".after_sine", measure(0, samples, ops(0)));
  (void)measure(2, samples, ops(2));
  zorvik_bench::PrintResult(prefix + ".after_random", measure(0, samples, ops(0)));
}

}  // namespace

// Arguments: [--smoke] [--hand-first]; the table program alternates the order
// from round to round.
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  const bool handFirst = HasFlag(argc, argv, "--hand-first");
  const std::shared_ptr<zorvik::Factory> factories[] = {
      std::make_shared<zorvik::GenericFactory<EmptyFixture>>(),
      std::make_shared<zorvik::GenericFactory<SineFixture>>(),
      std::make_shared<zorvik::GenericFactory<RandomFixture>>()};
  const std::unique_ptr<HandBody> hands[] = {MakeHandEmpty(), MakeHandSine(), MakeHandRandom()};

  const auto throughZorvik = [&](std::size_t body, std::uint64_t samples, std::uint64_t ops) {
    return ZorvikNanoseconds(factories[body], samples, ops);
  };
  const auto byHand = [&](std::size_t body, std::uint64_t samples, std::uint64_t ops) {
    return HandNanoseconds(hands[body].get(), samples, ops, false);
  };
  if (handFirst) {
    EmptyAfterOthers("hand", smoke, byHand);
    EmptyAfterOthers("zorvik", smoke, throughZorvik);
  } else {
    EmptyAfterOthers("zorvik", smoke, throughZorvik);
    EmptyAfterOthers("hand", smoke, byHand);
  }
  return 0;
}
