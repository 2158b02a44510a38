// The gate that may stop early: the order of its processes, the split of
// alpha over its looks, and, on simulated pairs from a seeded generator, that
// its false alarms stay at alpha over the looks while it still finds a real
// change and stops early on both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/balanced_order.h"
#include "model/comparison.h"
#include "model/paired_comparison.h"
#include "model/sequential_plan.h"

namespace {

using zorvik::model::BalancedStart;
using zorvik::model::Comparison;
using zorvik::model::GateSettings;
using zorvik::model::GateTest;
using zorvik::model::LookPlan;
using zorvik::model::MeasuredEntry;
using zorvik::model::MeasuredRun;
using zorvik::model::PlanLooks;
using zorvik::model::ProcessStart;
using zorvik::model::Verdict;

TEST(BalancedOrder, BlocksOfABBAThenBAAB) {
  // before 0, after 1; the pair's number beside it.
  const std::vector<std::size_t> sides = {0, 1, 1, 0, 1, 0, 0, 1, 0, 1};
  const std::vector<std::size_t> indexes = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
  const std::vector<bool> ends = {false, false, false, true,  false,
                                  false, false, true,  false, true};
  for (std::size_t start = 0; start < sides.size(); ++start) {
    const ProcessStart next = BalancedStart(start, 5);
    EXPECT_EQ(next.side, sides[start]) << start;
    EXPECT_EQ(next.index, indexes[start]) << start;
    EXPECT_EQ(next.endsBlock, ends[start]) << start;
  }
  // Over whole pairs of blocks each side's mean position is the same, and
  // each side runs each of its processes once.
  double position[2] = {0.0, 0.0};
  std::vector<int> runs(16, 0);
  for (std::size_t start = 0; start < 16; ++start) {
    const ProcessStart next = BalancedStart(start, 8);
    position[next.side] += static_cast<double>(start);
    ++runs[next.side * 8 + next.index];
  }
  EXPECT_EQ(position[0], position[1]);
  EXPECT_EQ(runs, std::vector<int>(16, 1));
}

TEST(PlanLooks, AlphaSplitOverTheLooksThatCanReachIt) {
  struct Case {
    std::string name;
    std::size_t maxPairs;
    std::size_t perLook;
    double alpha;
    std::vector<double> alphas;
  };
  const double eighth = 0.05 / 8.0;
  const std::vector<Case> cases = {
      // 2 and 4 pairs reach no 0.05 / 9 or / 10 (the U test of 4 against 4:
      // 0.029 at best); from 6 pairs on, the U test's 0.0022 and then the
      // signed-rank test's 2 / 2^n reach 0.05 / 8.
      {"20 a side, a look every 2",
       20,
       2,
       0.05,
       {0, 0, eighth, eighth, eighth, eighth, eighth, eighth, eighth, eighth}},
      {"one look", 5, 5, 0.05, {0.05}},
      {"none can reach: the last spends it all", 3, 2, 0.05, {0, 0.05}},
      {"one process", 1, 1, 0.05, {0.05}},
      {"a last partial look", 7, 2, 0.01, {0, 0, 0.005, 0.005}},
      {"no pairs", 0, 2, 0.05, {}},
  };
  for (const Case& c : cases) {
    const LookPlan plan = PlanLooks(c.maxPairs, c.perLook, c.alpha);
    ASSERT_EQ(plan.alphas.size(), c.alphas.size()) << c.name;
    double spent = 0.0;
    for (std::size_t look = 0; look < c.alphas.size(); ++look) {
      EXPECT_NEAR(plan.alphas[look], c.alphas[look], 1e-15) << c.name << ", look " << look;
      spent += plan.alphas[look];
    }
    EXPECT_LE(spent, c.alpha * (1.0 + 1e-12)) << c.name;
    EXPECT_EQ(plan.pairs.empty() ? 0U : plan.pairs.back(), c.maxPairs) << c.name;
  }
}

// Simulated processes of one entry: each pair shares a host phase, each
// process adds its own offset, after runs `change` slower.
class Simulation {
 public:
  Simulation(std::uint64_t seed, double phase, double offset, double change)
      : generator_(seed), phase_(phase), offset_(offset), change_(change) {}

  // Runs the sequential gate as zorvik-compare --run does, a look after
  // every block of 2 pairs; gives the final comparison and the pairs run.
  Comparison Run(std::size_t maxPairs, const GateSettings& settings, std::size_t& pairsRun) {
    const LookPlan plan = PlanLooks(maxPairs, 2, settings.alpha);
    MeasuredRun before = {MeasuredEntry{"E", {}, {}}};
    MeasuredRun after = before;
    Comparison comparison;
    for (std::size_t look = 0; look < plan.pairs.size(); ++look) {
      while (before[0].nanoseconds.size() < plan.pairs[look]) {
        const double shared = phase_ * Normal();
        const std::size_t process = before[0].nanoseconds.size();
        before[0].nanoseconds.push_back(100.0 * std::exp(shared + offset_ * Normal()));
        after[0].nanoseconds.push_back(100.0 * (1.0 + change_) *
                                       std::exp(shared + offset_ * Normal()));
        before[0].processes.push_back(process);
        after[0].processes.push_back(process);
      }
      pairsRun = plan.pairs[look];
      if (plan.alphas[look] == 0.0) {
        continue;
      }
      comparison =
          zorvik::model::CompareAtLook(before, after, before, after, settings, plan.alphas[look]);
      if (zorvik::model::Decided(comparison.entries[0], settings, plan.alphas[look])) {
        break;
      }
    }
    return comparison;
  }

 private:
  // Box-Muller on the generator's own bits, the same on every library.
  double Normal() {
    const double u = (static_cast<double>(generator_() >> 11) + 0.5) * 0x1p-53;
    const double v = static_cast<double>(generator_() >> 11) * 0x1p-53;
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::acos(-1.0) * v);
  }

  std::mt19937_64 generator_;
  double phase_;
  double offset_;
  double change_;
};

struct Outcome {
  double failed;       // share of runs that failed the gate
  double meanPairs;    // pairs run, on average
  double pairedShare;  // share of runs judged by the signed-rank test
};

Outcome Simulate(double change, std::optional<double> failAbove, std::size_t runs,
                 std::size_t maxPairs) {
  GateSettings settings;
  settings.failAbovePercent = failAbove;
  settings.alpha = 0.05;
  Simulation simulation(20270104, 0.10, 0.02, change);
  std::size_t failed = 0;
  std::size_t pairs = 0;
  std::size_t paired = 0;
  for (std::size_t run = 0; run < runs; ++run) {
    std::size_t pairsRun = 0;
    const Comparison comparison = simulation.Run(maxPairs, settings, pairsRun);
    failed += comparison.entries[0].verdict == Verdict::Failed ? 1 : 0;
    paired += comparison.entries[0].test == GateTest::PairedProcesses ? 1 : 0;
    pairs += pairsRun;
  }
  const auto share = [runs](std::size_t count) {
    return static_cast<double>(count) / static_cast<double>(runs);
  };
  return {share(failed), share(pairs), share(paired)};
}

TEST(SequentialGate, FalseAlarmsStayAtAlphaOverTheLooks) {
  // A limit of 0 fails every significant slowdown, the hardest case for the
  // claim: any look that rejected too often would show. 4,000 null runs of up
  // to 20 pairs; the binomial's three standard deviations above 0.05 are 0.010.
  const Outcome null = Simulate(0.0, 0.0, 4000, 20);
  EXPECT_LE(null.failed, 0.05 + 0.010);
  // The host phase shared within a pair (10 %) dwarfs the processes' own
  // offsets (2 %): only the pairs see through it.
  const Outcome slower = Simulate(0.03, 1.0, 400, 20);
  EXPECT_GE(slower.failed, 0.85);
  EXPECT_GE(slower.pairedShare, 0.9);
}

TEST(SequentialGate, StopsEarlyWhenTheVerdictIsClear) {
  // Unchanged code is decided once the interval lies below +3 %, a large
  // slowdown once it failed; neither needs the 20 pairs allowed.
  const Outcome unchanged = Simulate(0.0, 3.0, 400, 20);
  EXPECT_LE(unchanged.failed, 0.05);
  EXPECT_LT(unchanged.meanPairs, 16.0);
  const Outcome large = Simulate(0.10, 3.0, 400, 20);
  EXPECT_GE(large.failed, 0.95);
  EXPECT_LT(large.meanPairs, 12.0);
}

}  // namespace
