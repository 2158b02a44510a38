// The before/after table: the overhead, time-outside and floor programs built
// against an older zorvik and against this tree, run one after the other, the
// order alternating, in one session.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "plan.h"
#include "tables.h"

namespace zorvik_bench {
namespace {

// Sizes the per-body arrays, whose index b is the position in kBodies.
constexpr std::size_t kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);

// The paths of one side's three measuring programs, each handed to RunChild as it stands.
struct Build {
  std::string overhead;
  std::string outside;
  std::string floor;
};

// Side 0 is the older build, side 1 this tree's; round r runs side r % 2 first.
template <class Visit>
void Alternate(int rounds, Visit visit) {
  // Calls visit twice a round, once per side, so vectors indexed by side end up with one entry per
  // round.
  for (int round = 0; round < rounds; ++round) {
    const int first = round % 2;
    visit(round, first);
    visit(round, 1 - first);
  }
}

// Measures zorvik's loop and the hand loop in each child process. Dividing the one by the other
// within a process cancels conditions that the two share, so that ratio can be compared between
// builds.
void PrintOverheadPairs(const TableOptions& options, const Build (&builds)[2]) {
  // In the order of kBodies, since labels[b] is printed beside the figures read under
  // kBodies[b].key.
  const char* const labels[kBodyCount] = {"empty body", "demo Baseline", "demo Complex1"};
  std::vector<double> zorvik[2][kBodyCount];
  std::vector<double> overHand[2][kBodyCount];
  std::vector<double> afterOverBefore[kBodyCount];
  Alternate(options.rounds, [&](int round, int side) {
    std::vector<std::string> arguments = ChildArguments(options);
    // Changes every second round, while the side that runs first changes every round. Rounds 0 to
    // 3 thus cover the four combinations of side order and loop order, and a multiple of four
    // rounds balances them.
    if ((round / 2) % 2 != 0) {
      arguments.push_back("--hand-first");
    }
    const ChildRun run = RunChild(builds[side].overhead, arguments);
    for (std::size_t b = 0; b < kBodyCount; ++b) {
      const double z = Result(run, std::string("zorvik.") + kBodies[b].key);
      zorvik[side][b].push_back(z);
      overHand[side][b].push_back(z / Result(run, std::string("hand.") + kBodies[b].key));
      if (side == 1) {
        afterOverBefore[b].push_back(z / zorvik[0][b].back());
      }
    }
  });
  std::printf(
      "   Overhead per call (table 2's program): zorvik's ns per call, median [min,\n"
      "   max] of %d processes a side; zorvik over the hand loop in the same process;\n"
      "   after over before per pair of processes.\n\n",
      options.rounds);
  std::printf("%-15s %-25s %-25s %-25s %-17s %s\n", "body", "zorvik before", "zorvik after",
              "after/before", "over hand before", "over hand after");
  for (std::size_t b = 0; b < kBodyCount; ++b) {
    std::printf("%-15s %-25s %-25s %-25s %-17s %s\n", labels[b],
                Range(Summarise(zorvik[0][b])).c_str(), Range(Summarise(zorvik[1][b])).c_str(),
                RatioRange(Summarise(afterOverBefore[b])).c_str(),
                Ratio(Summarise(overHand[0][b]).median).c_str(),
                Ratio(Summarise(overHand[1][b]).median).c_str());
  }
  std::printf("\n");
}

// Takes its count from options.runs, not options.rounds, and prints a row for each pair of runs
// before the medians.
void PrintOutsidePairs(const TableOptions& options, const Build (&builds)[2]) {
  std::vector<double> wallOverSummed[2];
  std::vector<double> perSample[2];
  Alternate(options.runs, [&](int /*round*/, int side) {
    const ChildRun run = RunChild(builds[side].outside, ChildArguments(options));
    // In seconds, to match wallSeconds. With 3.3 s of wall time, 3.0 s sampled and 100 samples,
    // the ratio is 1.1 and the time outside is 0.3 s, or 3000 us a sample.
    const double sampled = Result(run, "sampled_us") / 1e6;
    wallOverSummed[side].push_back(run.wallSeconds / sampled);
    perSample[side].push_back((run.wallSeconds - sampled) * 1e6 / Result(run, "samples"));
  });
  std::printf(
      "   Time outside the samples (table 3's program): wall time over summed sample\n"
      "   time, and microseconds outside the samples per sample, %d processes a side.\n\n",
      options.runs);
  std::printf("%-6s %-20s %-20s %-22s %s\n", "pair", "wall/summed before", "wall/summed after",
              "us/sample before", "us/sample after");
  // Alternate gives each side one entry per round, so index i is the same round on both sides,
  // whichever ran first.
  for (int i = 0; i < options.runs; ++i) {
    std::printf("%-6d %-20s %-20s %-22s %s\n", i + 1, Ratio(wallOverSummed[0][i], 4).c_str(),
                Ratio(wallOverSummed[1][i], 4).c_str(), Ratio(perSample[0][i], 2).c_str(),
                Ratio(perSample[1][i], 2).c_str());
  }
  // The last figure printed is the ratio of these two medians, not a median of per-pair ratios.
  const double before = Summarise(wallOverSummed[0]).median;
  const double after = Summarise(wallOverSummed[1]).median;
  std::printf("   wall/summed, median: before %s, after %s; after/before %s\n\n",
              Ratio(before, 4).c_str(), Ratio(after, 4).c_str(), Ratio(after / before, 4).c_str());
}

// Each figure is relative to the same loop's first measurement in the same process, so 1 means
// that the bodies run in between left the empty body's time unchanged.
void PrintFloorPairs(const TableOptions& options, const Build (&builds)[2]) {
  // The order fixes the last index of later, and with it the order of the columns.
  const char* const keys[] = {"after_sine", "after_random"};
  // [side][loop: zorvik, hand][key]: the empty body after another over first.
  std::vector<double> later[2][2][2];
  Alternate(options.rounds, [&](int round, int side) {
    std::vector<std::string> arguments = ChildArguments(options);
    // The same four-round pattern as in PrintOverheadPairs.
    if ((round / 2) % 2 != 0) {
      arguments.push_back("--hand-first");
    }
    const ChildRun run = RunChild(builds[side].floor, arguments);
    for (int loop = 0; loop < 2; ++loop) {
      const std::string prefix = loop == 0 ? "zorvik." : "hand.";
      for (int k = 0; k < 2; ++k) {
        // An empty body at 1.0 ns first and 1.2 ns after the sine body gives 1.2.
        later[side][loop][k].push_back(Result(run, prefix + keys[k]) /
                                       Result(run, prefix + "first"));
      }
    }
  });
  std::printf(
      "   The floor after other bodies (table 8's program): the empty body's ns per call\n"
      "   after the sine body, and after the random one, over its figure before them in\n"
      "   the same process; median [min, max] of %d processes a side.\n\n",
      options.rounds);
  std::printf("%-10s %-27s %-27s %-27s %s\n", "side", "zorvik after sine", "zorvik after random",
              "hand after sine", "hand after random");
  // A row is a side; its columns take the loop first and the key second, as the heading does.
  for (int side = 0; side < 2; ++side) {
    std::printf("%-10s %-27s %-27s %-27s %s\n", side == 0 ? "before" : "after",
                RatioRange(Summarise(later[side][0][0])).c_str(),
                RatioRange(Summarise(later[side][0][1])).c_str(),
                RatioRange(Summarise(later[side][1][0])).c_str(),
                RatioRange(Summarise(later[side][1][1])).c_str());
  }
  std::printf("\n");
}

}  // namespace

void PrintBeforeAfter(const TableOptions& options) {
  // The older programs are found by fixed names in the directory options.before; this tree's come
  // from the ZORVIK_BENCH_ macros. The order within the braces must follow the fields of Build.
  const Build builds[2] = {{options.before + "/bench_overhead", options.before + "/bench_outside",
                            options.before + "/bench_floor"},
                           {ZORVIK_BENCH_OVERHEAD, ZORVIK_BENCH_OUTSIDE, ZORVIK_BENCH_FLOOR}};
  std::printf(
      "Before and after: the same measuring programs built against zorvik at\n"
      "   %s\n"
      "(before) and against this tree (after), run one after the other, the order\n"
      "alternating from pair to pair.\n\n",
      options.beforeLabel.c_str());
  PrintOverheadPairs(options, builds);
  // The next part runs many child processes before it prints. Flushing shows the finished part
  // meanwhile, even when standard output is a file or a pipe and is buffered in blocks.
  std::fflush(stdout);
  PrintOutsidePairs(options, builds);
  std::fflush(stdout);
  // An older build may lack the floor's program.
  if (access(builds[0].floor.c_str(), X_OK) == 0) {
    // Starting a program that is not there would end the whole run in RunChild, so this part is
    // left out instead.
    PrintFloorPairs(options, builds);
  }
}

}  // namespace zorvik_bench
