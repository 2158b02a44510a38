// Table 9: figures that do not mislead. The ratio's interval and its coverage
// between fresh processes and on a synthetic pair; a body that learns its
// inputs, against Google Benchmark; kAutoOps sample lengths against the target.
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "tables.h"

namespace zorvik_bench {
namespace {

// Starts the measuring programs as child processes, collects their named figures and prints part
// (a), on interval coverage, then parts (b) and (c), on a body that learns its inputs. PrintTrust
// calls PrintCoverage once and PrintLearning twice, with default and then short samples. The
// figures are looked up by name in a ChildRun, so the key strings used here must match what the
// children report. PrintLearning's arrays and loops use a literal 5, which has to follow the
// length of this size list.
constexpr std::int64_t kSizes[] = {256, 512, 1024, 2048, 4096};

// Keeps every ChildRun, because an interval can be tested against the common centre only after all
// processes have finished: the first loop gathers the ratios, the second compares.
void PrintCoverage(const TableOptions& options) {
  const int processes = options.smoke ? 2 : 30;
  std::vector<ChildRun> runs;
  std::vector<double> medians;
  std::vector<double> bests;
  for (int process = 0; process < processes; ++process) {
    std::vector<std::string> arguments = ChildArguments(options);
    arguments.push_back("--interleave");
    runs.push_back(RunChild(ZORVIK_BENCH_INTERLEAVE_DEMO, arguments));
    medians.push_back(Result(runs.back(), "median_ratio"));
    bests.push_back(Result(runs.back(), "ratio"));
  }
  // The median over the processes serves as the centre for the demo. Each method gets its own, so
  // the interval of the median ratio isn't judged against a best-over-best figure.
  const double medianOfMedians = Summarise(medians).median;
  const double medianOfBests = Summarise(bests).median;
  int medianHolds = 0;
  int bestHolds = 0;
  std::vector<double> widths;
  for (const ChildRun& run : runs) {
    const double low = Result(run, "median_low");
    const double high = Result(run, "median_high");
    // Both ends count as inside. With a centre of 2.30, an interval from 2.28 to 2.31 adds 1 and
    // one from 2.31 to 2.35 adds 0.
    medianHolds += low <= medianOfMedians && medianOfMedians <= high ? 1 : 0;
    bestHolds +=
        Result(run, "low") <= medianOfBests && medianOfBests <= Result(run, "high") ? 1 : 0;
    // A quotient makes the width relative: 2.346 / 2.300 gives 1.02, an interval 2 % wide.
    widths.push_back(high / low);
  }
  const ChildRun synthetic = RunChild(ZORVIK_BENCH_COVERAGE, ChildArguments(options));
  std::printf(
      "9. Figures that do not mislead.\n"
      "   (a) The ratio's interval. The demo's two bodies with --interleave, %d fresh\n"
      "   processes: the share whose interval holds the median of all %d processes'\n"
      "   figures; and a synthetic pair of known ratio 2.3 (shared host speed, 3 %%\n"
      "   noise, outliers; %g seeded runs of 30 rounds), the share whose interval holds 2.3.\n\n",
      processes, processes, Result(synthetic, "runs"));
  std::printf("%-34s %-18s %-18s %s\n", "interval", "demo, processes", "synthetic pair", "stated");
  std::printf("%-34s %-18s %-18s %.3f\n", "median of the rounds' ratios",
              (std::to_string(medianHolds) + " of " + std::to_string(processes)).c_str(),
              Ratio(Result(synthetic, "median_coverage"), 3).c_str(), Result(synthetic, "stated"));
  std::printf("%-34s %-18s %-18s %s\n", "bootstrap of best over best (old)",
              (std::to_string(bestHolds) + " of " + std::to_string(processes)).c_str(),
              Ratio(Result(synthetic, "best_coverage"), 3).c_str(), "0.95");
  std::printf(
      "   The median ratio's interval, high/low: %s (median over the processes); the\n"
      "   median ratios' own spread between processes, max/min: %s.\n\n",
      Ratio(Summarise(widths).median, 4).c_str(),
      Ratio(Summarise(medians).max / Summarise(medians).min, 4).c_str());
}

// Starts each of the two programs once per round and reduces the collected figures to medians only
// when printing. shortSamples adds --short for the zorvik child alone; the Google program gets the
// same arguments either way.
void PrintLearning(const TableOptions& options, bool shortSamples) {
  const int rounds = options.smoke ? 1 : 3;
  // [mode][size]: zorvik's best and median, learning warnings, sample lengths.
  std::vector<double> best[2][5];
  std::vector<double> median[2][5];
  std::vector<double> sample[2][5];
  int warned[2][5] = {};
  std::vector<double> google[5];
  double target = 0.0;
  const char* modes[] = {"Fixed", "Varied"};
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      // The program that goes first alternates, so that a drift in host speed doesn't fall on the
      // same one in every round: round 0 runs zorvik, then Google; round 1 runs Google, then
      // zorvik.
      const bool zorvikFirst = (round + k) % 2 == 0;
      if (zorvikFirst) {
        std::vector<std::string> arguments = ChildArguments(options);
        if (shortSamples) {
          arguments.push_back("--short");
        }
        const ChildRun run = RunChild(ZORVIK_BENCH_LEARNING, arguments);
        // Each zorvik child overwrites this, and the last value divides all the sample lengths
        // below. Every round runs zorvik once, so it is assigned by then.
        target = Result(run, "target_us");
        for (int mode = 0; mode < 2; ++mode) {
          for (std::size_t s = 0; s < 5; ++s) {
            const std::string key =
                std::string("Lookup.") + modes[mode] + "/" + std::to_string(kSizes[s]);
            best[mode][s].push_back(Result(run, key + ".best_ns"));
            median[mode][s].push_back(Result(run, key + ".median_ns"));
            sample[mode][s].push_back(Result(run, key + ".sample_us"));
            // Counts processes: a positive figure adds 1 however large it is, so the total stays
            // between 0 and rounds.
            warned[mode][s] += Result(run, key + ".learns") > 0.0 ? 1 : 0;
          }
        }
      } else {
        const ChildRun run = RunChild(ZORVIK_BENCH_LEARNING_GOOGLE, ChildArguments(options));
        for (std::size_t s = 0; s < 5; ++s) {
          google[s].push_back(Result(run, "Lookup/" + std::to_string(kSizes[s])));
        }
      }
    }
  }
  std::printf(
      "   (%s) A body that learns its inputs: a binary search in a sorted vector of N ints,\n"
      "   one of 1024 keys per call in turn, zorvik::kAutoOps with %s samples; the keys\n"
      "   the same in every sample (Fixed: a constant seed in SetUp) or drawn per sample\n"
      "   (Varied: SampleSeed()); Google Benchmark's mean on the same body with fixed keys.\n"
      "   Medians of %d processes each, in ns per call; 'warned': processes whose\n"
      "   summary said the body learns its inputs.\n\n",
      shortSamples ? "c" : "b", shortSamples ? "200 us" : "10 ms (the default)", rounds);
  std::printf("%-6s %-24s %-24s %-11s %s\n", "N", "Fixed best/median", "Varied best/median",
              "Google mean", "warned Fixed, Varied");
  for (std::size_t s = 0; s < 5; ++s) {
    // Takes two separate medians over the processes, so the best and the median shown side by side
    // can come from different processes.
    const auto pair = [&](int mode) {
      return Ratio(Summarise(best[mode][s]).median, 2) + " / " +
             Ratio(Summarise(median[mode][s]).median, 2);
    };
    std::printf("%-6lld %-24s %-24s %-11s %d, %d of %d\n", static_cast<long long>(kSizes[s]),
                pair(0).c_str(), pair(1).c_str(), Ratio(Summarise(google[s]).median, 2).c_str(),
                warned[0][s], warned[1][s], rounds);
  }
  std::printf(
      "\n   kAutoOps sample lengths: the median sample of each entry above over\n"
      "   --sample-time (%.0f us), median over the processes.\n\n",
      target);
  std::printf("%-6s %-16s %s\n", "N", "Fixed", "Varied");
  for (std::size_t s = 0; s < 5; ++s) {
    // A value of 1.000 means the samples met the target: 9800 us against 10000 us prints 0.980.
    std::printf("%-6lld %-16s %s\n", static_cast<long long>(kSizes[s]),
                Ratio(Summarise(sample[0][s]).median / target, 3).c_str(),
                Ratio(Summarise(sample[1][s]).median / target, 3).c_str());
  }
  std::printf("\n");
}

}  // namespace

void PrintTrust(const TableOptions& options) {
  PrintCoverage(options);
  std::fflush(stdout);
  PrintLearning(options, false);
  std::fflush(stdout);
  PrintLearning(options, true);
}

}  // namespace zorvik_bench
