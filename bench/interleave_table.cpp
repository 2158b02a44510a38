// Table 7: --interleave. The demo's two bodies staged and in rounds over fresh
// processes, and two bodies on a host that slows down steadily, whose true
// ratio is known.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "tables.h"

namespace zorvik_bench {
namespace {

// In rounds the drifting bodies' ratio should come this close to the truth.
constexpr double kDriftTolerance = 0.05;

// The child programs take the mode from this flag alone; without it they run staged.
std::vector<std::string> WithMode(const TableOptions& options, bool interleave) {
  std::vector<std::string> arguments = ChildArguments(options);
  if (interleave) {
    arguments.push_back("--interleave");
  }
  return arguments;
}

void PrintDemo(const TableOptions& options) {
  // [mode: staged, interleaved]
  std::vector<double> ratios[2];
  std::vector<double> walls[2];
  // Filled by interleaved runs only: the child prints low and high only when its benchmark has an
  // interval.
  std::vector<double> widths;
  for (int process = 0; process < options.processes; ++process) {
    for (int k = 0; k < 2; ++k) {
      // Even turns run staged then interleaved, odd turns the reverse, so that a slow change of
      // the host doesn't always fall on the same mode.
      const int mode = (process + k) % 2;
      const ChildRun run = RunChild(ZORVIK_BENCH_INTERLEAVE_DEMO, WithMode(options, mode == 1));
      ratios[mode].push_back(Result(run, "ratio"));
      walls[mode].push_back(run.wallSeconds);
      if (mode == 1) {
        widths.push_back(Result(run, "high") / Result(run, "low"));
      }
    }
  }
  std::printf(
      "7. --interleave: a group's first baseline and its benchmarks sampled in shuffled\n"
      "   rounds, the ratio per call from the same rounds.\n"
      "   (a) The demo's two bodies, the sine baseline and the random benchmark, with\n"
      "   table 1's calls per sample and %s, through zorvik::Main: the\n"
      "   benchmark's ratio per call, staged and in rounds, in %d fresh processes per\n"
      "   mode, the modes in turn (order alternating). The same ratio's spread in each\n"
      "   harness's own process is table 1's last row.\n\n",
      options.smoke ? "two samples" : "automatic sampling", options.processes);
  std::printf("%-13s %-27s %-9s %-9s %-20s %s\n", "mode", "ratio", "max/min", "Q3/Q1",
              "interval high/low", "wall time per process");
  for (int mode = 0; mode < 2; ++mode) {
    const Summary s = Summarise(ratios[mode]);
    const std::string width = mode == 1 ? Ratio(Summarise(widths).median, 4) + " (median)" : "";
    // The quartile ratio leaves out a lone extreme process that max/min shows in full: of five
    // sorted ratios it divides the fourth by the second.
    std::printf("%-13s %-27s %-9s %-9s %-20s %s s\n", mode == 0 ? "staged" : "interleaved",
                RatioRange(s).c_str(), Ratio(s.max / s.min).c_str(),
                Ratio(Quantile(ratios[mode], 0.75) / Quantile(ratios[mode], 0.25)).c_str(),
                width.c_str(), Ratio(Summarise(walls[mode]).median, 2).c_str());
  }
  std::printf("\n");
}

void PrintDrift(const TableOptions& options) {
  // The rate is text because it goes straight onto the child's command line; 0 switches the growth
  // off.
  struct Mode {
    const char* label;
    bool interleave;
    const char* rate;
  };
  // The order matters: the closing lines read index 2 as staged drifting and index 3 as
  // interleaved drifting.
  const Mode modes[] = {{"staged, steady", false, "0"},
                        {"interleaved, steady", true, "0"},
                        {"staged, drifting", false, "0.05"},
                        {"interleaved, drifting", true, "0.05"}};
  constexpr std::size_t kModes = sizeof(modes) / sizeof(modes[0]);
  std::vector<double> ratios[kModes];
  double trueRatio = 0.0;
  // Each process lasts about a second or two.
  const int processes = options.smoke ? 1 : 5;
  for (int run = 0; run < processes; ++run) {
    for (std::size_t k = 0; k < kModes; ++k) {
      // Each run starts one mode further on: run 1 takes modes 1, 2, 3, 0. Results are filed by
      // mode, not by turn.
      const std::size_t m = (static_cast<std::size_t>(run) + k) % kModes;
      std::vector<std::string> arguments = WithMode(options, modes[m].interleave);
      arguments.insert(arguments.end(), {"--rate", modes[m].rate});
      const ChildRun child = RunChild(ZORVIK_BENCH_DRIFT, arguments);
      ratios[m].push_back(Result(child, "ratio"));
      // The same from every child, 58000 / 20000 = 2.9, so overwriting it loses nothing.
      trueRatio = Result(child, "true_ratio");
    }
  }
  // The 5 %, the 60 samples and the 200 calls are written out here, so they must follow the rates
  // above and the constants in the child program.
  std::printf(
      "   (b) The mechanism: two bodies whose every call costs 5 %% more per 10 ms of the\n"
      "   process's life (a busy loop of k * (1 + 0.05 * t / 10 ms) steps, t the time\n"
      "   since the program started; the benchmark's k %.1f times the baseline's), %s\n"
      "   of %s calls, through zorvik::Main; steady: the same bodies without the\n"
      "   growth. The ratio per call, median [min, max] of %d processes per mode, the\n"
      "   modes in turn.\n\n",
      trueRatio, options.smoke ? "two samples" : "60 samples each", options.smoke ? "1" : "200",
      processes);
  std::printf("%-23s %-27s %s\n", "mode", "ratio", "over the true ratio");
  for (std::size_t m = 0; m < kModes; ++m) {
    const Summary s = Summarise(ratios[m]);
    std::printf("%-23s %-27s %s\n", modes[m].label, RatioRange(s).c_str(),
                Ratio(s.median / trueRatio).c_str());
  }
  // The relative distance from the truth, in either direction: 3.0 against 2.9 is 0.034 and counts
  // as close, 3.1 is 0.069 and does not.
  const auto off = [trueRatio](double ratio) { return std::fabs(ratio / trueRatio - 1.0); };
  int close = 0;
  for (const double ratio : ratios[3]) {
    close += off(ratio) <= kDriftTolerance ? 1 : 0;
  }
  // The verdict tests the median while the count tests each process, so it can say "within" with
  // only 3 of 5 processes close.
  std::printf(
      "   The true ratio is %.1f. Drifting, in rounds: the median %s %.0f %% of it (%d of %d\n"
      "   processes); staged: %s times it (median).\n\n",
      trueRatio, off(Summarise(ratios[3]).median) <= kDriftTolerance ? "within" : "NOT within",
      kDriftTolerance * 100.0, close, processes,
      Ratio(Summarise(ratios[2]).median / trueRatio).c_str());
}

}  // namespace

void PrintInterleave(const TableOptions& options) {
  PrintDemo(options);
  // Pushes part (a) out of the buffer before part (b) starts its processes, so that it can be read
  // while they run.
  std::fflush(stdout);
  PrintDrift(options);
}

}  // namespace zorvik_bench
