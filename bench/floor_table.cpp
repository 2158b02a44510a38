// Table 8: the empty body's time per call before and after other bodies in the
// same process, through zorvik and through the hand-written loop.
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "tables.h"

namespace zorvik_bench {

// Each round is one fresh child process that times both loops, so it adds one value to each list.
// options.rounds must be at least 1, since Summarise needs a non-empty list.
void PrintFloor(const TableOptions& options) {
  // The names the child prints after its loop prefix, in the same order as labels; k indexes both.
  const char* const keys[] = {"first", "after_sine", "after_random"};
  const char* const labels[] = {"first in the process", "after the sine body",
                                "after the random body"};
  // [loop: zorvik, hand][key]
  std::vector<double> ns[2][3];
  std::vector<double> later[2][3];
  for (int round = 0; round < options.rounds; ++round) {
    std::vector<std::string> arguments = ChildArguments(options);
    // Odd rounds time the hand loop first, so that neither loop gets the fresh part of the process
    // every time.
    if (round % 2 != 0) {
      arguments.push_back("--hand-first");
    }
    const ChildRun run = RunChild(ZORVIK_BENCH_FLOOR, arguments);
    for (int loop = 0; loop < 2; ++loop) {
      const std::string prefix = loop == 0 ? "zorvik." : "hand.";
      for (int k = 0; k < 3; ++k) {
        ns[loop][k].push_back(Result(run, prefix + keys[k]));
        // Uses the figure just pushed, so it must come second. Dividing by the same process's own
        // first figure keeps speed differences between processes out of the ratio: 1.5 ns after
        // 1.2 ns gives 1.25.
        later[loop][k].push_back(ns[loop][k].back() / Result(run, prefix + "first"));
      }
    }
  }
  std::printf(
      "8. The floor after other bodies: the empty body sampled first in a fresh process,\n"
      "   then again after the sine body and after the random body, through zorvik's\n"
      "   sampling and through the hand-written loop (one call site for its three\n"
      "   bodies), the two in turn (order alternating) in each of %d processes; %s.\n"
      "   ns per call, median [min, max]; the ratio to the first figure is per process.\n\n",
      options.rounds, options.smoke ? "two samples" : "automatic sampling");
  std::printf("%-23s %-27s %-27s %-27s %s\n", "empty body", "zorvik", "over first", "hand loop",
              "over first");
  for (int k = 0; k < 3; ++k) {
    // The first figure's ratio to itself tells nothing, so its columns stay blank.
    if (k == 0) {
      std::printf("%-23s %-27s %-27s %s\n", labels[k], Range(Summarise(ns[0][k])).c_str(), "",
                  Range(Summarise(ns[1][k])).c_str());
      continue;
    }
    std::printf("%-23s %-27s %-27s %-27s %s\n", labels[k], Range(Summarise(ns[0][k])).c_str(),
                RatioRange(Summarise(later[0][k])).c_str(), Range(Summarise(ns[1][k])).c_str(),
                RatioRange(Summarise(later[1][k])).c_str());
  }
  std::printf("\n");
}

}  // namespace zorvik_bench
