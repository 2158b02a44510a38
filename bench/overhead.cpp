// zorvik's time per call against a hand-written loop around the inlined body,
// body by body, one right after the other: the empty body, and the demo's own
// Baseline and Complex1 (linked in from demo/) against copies of their bodies;
// then the empty body in a fixture class open to derived classes against a
// hand-written loop of virtual calls (the keys "open").
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "body_fixtures.h"
#include "both_loops.h"
#include "hand_loop.h"
#include "model/registry.h"
#include "plan.h"
#include "result_line.h"
#include "zorvik/zorvik.h"

namespace {

// The factory of a demo entry, found by name in the registry.
std::shared_ptr<zorvik::Factory> DemoFactory(const std::string& name) {
  std::shared_ptr<zorvik::Factory> found;
  const auto match = [&](std::shared_ptr<zorvik::BenchmarkInfo> info) {
    if (info->getGroupName() == "ZorvikBenchTest" && info->getTestName() == name) {
      found = info->getFactory();
    }
  };
  zorvik::BenchmarkRegistry::instance().forEachBaseline(match);
  zorvik::BenchmarkRegistry::instance().forEachTest(match);
  if (!found) {
    std::abort();  // the demo suite is not linked in
  }
  return found;
}

}  // namespace

// Arguments: [--smoke] [--hand-first]; the table program alternates the order
// from round to round.
int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const bool smoke = IsSmoke(argc, argv);
  const bool handFirst = HasFlag(argc, argv, "--hand-first");

  const std::shared_ptr<zorvik::Factory> factories[] = {
      std::make_shared<zorvik::GenericFactory<EmptyFixture>>(), DemoFactory("Baseline"),
      DemoFactory("Complex1")};
  const std::unique_ptr<HandBody> hands[] = {MakeHandEmpty(), MakeHandSine(), MakeHandRandom()};

  const auto both = [&](const std::string& key, const std::shared_ptr<zorvik::Factory>& factory,
                        HandBody* hand, std::uint64_t ops, bool inlined) {
    const std::uint64_t samples = SamplesFor(smoke);
    if (handFirst) {
      PrintResult("hand." + key, HandNanoseconds(hand, samples, ops, inlined));
      PrintResult("zorvik." + key, ZorvikNanoseconds(factory, samples, ops));
    } else {
      PrintResult("zorvik." + key, ZorvikNanoseconds(factory, samples, ops));
      PrintResult("hand." + key, HandNanoseconds(hand, samples, ops, inlined));
    }
  };
  for (std::size_t i = 0; i < sizeof(kBodies) / sizeof(kBodies[0]); ++i) {
    both(kBodies[i].key, factories[i], hands[i].get(), OpsFor(kBodies[i].ops, smoke), true);
  }
  both("open", std::make_shared<zorvik::GenericFactory<OpenEmptyFixture>>(), hands[0].get(),
       OpsFor(kBodies[0].ops, smoke), false);
  return 0;
}
