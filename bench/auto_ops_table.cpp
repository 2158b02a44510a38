// Table 6: calls per sample chosen by zorvik (kAutoOps) against table 1's
// hand-picked ones, on table 1's bodies.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "plan.h"
#include "tables.h"

namespace zorvik_bench {
namespace {

// Sizes the per-body arrays below and bounds the loops over kBodies, so the measuring and the
// printing here follow the length of that table.
constexpr std::size_t kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);

// kAutoOps should read what hand-picked calls read.
constexpr double kAgreement = 0.02;

}  // namespace

// Starts the same program twice a round, once per configuration, and appends one figure per body
// to each vector. The two runs of a round therefore sit at the same index, and the ratio and the
// cost can be formed within a round, where slow drift of the machine touches both sides alike.
void PrintAutoOps(const TableOptions& options) {
  // [configuration: hand-picked, kAutoOps][body]
  std::vector<double> ns[2][kBodyCount];
  std::vector<double> ops[2][kBodyCount];
  std::vector<double> beforeFirst[2][kBodyCount];
  std::vector<double> outside[2];
  std::vector<double> autoOverHand[kBodyCount];
  std::vector<double> calibrationCost;
  for (int round = 0; round < options.rounds; ++round) {
    ChildRun runs[2];
    for (int k = 0; k < 2; ++k) {
      // Round 0 runs 0 then 1, round 1 runs 1 then 0. Storing by config rather than by k keeps the
      // later code independent of the order of the runs.
      const int config = (round + k) % 2;
      std::vector<std::string> arguments = ChildArguments(options);
      if (config == 1) {
        arguments.push_back("--auto");
      }
      runs[config] = RunChild(ZORVIK_BENCH_AUTO_OPS, arguments);
    }
    for (int config = 0; config < 2; ++config) {
      const ChildRun& run = runs[config];
      // In milliseconds: a wall time of 3.5 s with sampled_us 3200000 gives 3500 - 3200 = 300.
      outside[config].push_back(run.wallSeconds * 1e3 - Result(run, "sampled_us") / 1e3);
      for (std::size_t b = 0; b < kBodyCount; ++b) {
        const std::string key = kBodies[b].key;
        ns[config][b].push_back(Result(run, key + ".ns"));
        ops[config][b].push_back(Result(run, key + ".ops"));
        beforeFirst[config][b].push_back(Result(run, key + ".before_first_us") / 1e3);
      }
    }
    for (std::size_t b = 0; b < kBodyCount; ++b) {
      // Both configurations were pushed just above, so back() is this round's figure on either
      // side: 5.1 ns over 5.0 ns gives 1.02.
      autoOverHand[b].push_back(ns[1][b].back() / ns[0][b].back());
    }
    // Subtracting the hand-picked run takes out what both processes spend alike, such as starting
    // up. Noise can make a single difference negative.
    calibrationCost.push_back(outside[1].back() - outside[0].back());
  }

  std::printf(
      "6. Calls per sample chosen by zorvik: table 1's bodies declared with\n"
      "   zorvik::kAutoOps (one sample about 10 ms) against table 1's hand-picked calls\n"
      "   per sample, %s, one whole zorvik::Run of the three per process, the two\n"
      "   configurations in turn (order alternating) in each of %d rounds. ns per call\n"
      "   (best sample / calls), median [min, max]; the ratio is per round. Before the\n"
      "   first sample: from the report line before the entry's RUN line to that line,\n"
      "   which zorvik prints once it has chosen the calls, in ms.\n\n",
      options.smoke ? "two samples" : "automatic sampling", options.rounds);
  std::printf("%-21s %-19s %-27s %-27s %-27s %s\n", "body", "calls", "hand-picked", "kAutoOps",
              "kAutoOps/hand", "before first sample");
  std::printf("%-21s %-19s %-27s %-27s %-27s %s\n", "", "hand / auto", "", "", "",
              "hand / auto, ms");
  bool agree = true;
  for (std::size_t b = 0; b < kBodyCount; ++b) {
    const Summary ratio = Summarise(autoOverHand[b]);
    // One body out of bounds keeps agree false for the rest of the loop. A median ratio of 0.985
    // passes, 1.03 does not.
    agree = agree && std::fabs(ratio.median - 1.0) <= kAgreement;
    char calls[64];
    // The automatic count may differ from round to round, so its median is shown.
    std::snprintf(calls, sizeof(calls), "%.0f / %.0f", Summarise(ops[0][b]).median,
                  Summarise(ops[1][b]).median);
    std::printf("%-21s %-19s %-27s %-27s %-27s %s / %s\n", kBodies[b].label, calls,
                Range(Summarise(ns[0][b])).c_str(), Range(Summarise(ns[1][b])).c_str(),
                RatioRange(ratio).c_str(), Ratio(Summarise(beforeFirst[0][b]).median).c_str(),
                Ratio(Summarise(beforeFirst[1][b]).median).c_str());
  }
  std::printf("   kAutoOps/hand, median of each body: %s %.0f %% of 1.\n",
              agree ? "all within" : "NOT all within", kAgreement * 100.0);
  // The median of the per-round differences, which need not equal the difference of the two
  // medians printed before it.
  const Summary cost = Summarise(calibrationCost);
  std::printf(
      "   Process wall time less summed sample time, median: hand-picked %s ms,\n"
      "   kAutoOps %s ms. The calibration's cost for the three entries, kAutoOps less\n"
      "   hand-picked per round: %s [%s, %s] ms (median [min, max]).\n\n",
      Ratio(Summarise(outside[0]).median, 2).c_str(),
      Ratio(Summarise(outside[1]).median, 2).c_str(), Ratio(cost.median, 2).c_str(),
      Ratio(cost.min, 2).c_str(), Ratio(cost.max, 2).c_str());
}

}  // namespace zorvik_bench
