// Table 10: repeated work. Sorts of 1,000 ints over one fixed input, one
// input per sample and one per call, and two bodies that learn nothing from
// repeats, under zorvik in fresh processes, with the learnt-within-a-sample
// warning counted; beside them Google Benchmark's and a plain loop's figure
// for the fixed input.
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "tables.h"

namespace zorvik_bench {

// Starts two measuring programs as child processes in alternating order, collects their figures by
// key and prints one table from them. The vectors and counters hold one place per entry of rows,
// so an index means the same body while gathering and while printing. One program supplies five
// figures per body; the other supplies only two figures, for the fixed input. Nothing is printed
// until the last child has ended, because the medians, ranges and counts cover all the processes.
void PrintRepeats(const TableOptions& options) {
  const int processes = options.smoke ? 1 : 10;
  struct Row {
    const char* key;
    const char* label;
  };
  // The keys must match the names the child puts before ".best_ns", ".lone_ns" and the rest,
  // because the results are looked up by that text. The labels are for the reader only.
  const Row rows[] = {
      {"Repeats.FixedInput", "sort, one fixed input"},
      {"Repeats.SampleSeed", "sort, SampleSeed() per sample"},
      {"Repeats.CallsPerSample", "sort, CallsPerSample() inputs"},
      {"Repeats.Sines", "400 dependent sines"},
      {"Repeats.Sum", "sum of 64 Ki ints"},
  };
  constexpr std::size_t kRows = sizeof(rows) / sizeof(rows[0]);
  std::vector<double> best[kRows];
  std::vector<double> median[kRows];
  std::vector<double> lone[kRows];
  std::vector<double> ratio[kRows];
  int warned[kRows] = {};
  int trend[kRows] = {};
  std::vector<double> google;
  std::vector<double> plain;
  for (int process = 0; process < processes; ++process) {
    for (int k = 0; k < 2; ++k) {
      // Even processes run the zorvik program first and odd ones the peers: process 0 takes k = 0
      // here and k = 1 below, process 1 the other way round. Both programs thus run once per
      // process, and neither has the first place throughout.
      if ((process + k) % 2 == 0) {
        const ChildRun run = RunChild(ZORVIK_BENCH_REPEATS, ChildArguments(options));
        for (std::size_t row = 0; row < kRows; ++row) {
          const std::string key = rows[row].key;
          best[row].push_back(Result(run, key + ".best_ns"));
          median[row].push_back(Result(run, key + ".median_ns"));
          lone[row].push_back(Result(run, key + ".lone_ns"));
          // The ratio is taken within one process before any median, so the printed ratio need not
          // equal the printed lone call over the printed best. A child that timed no lone call
          // reports 0, which gives a ratio of 0.
          ratio[row].push_back(lone[row].back() / best[row].back());
          // The flag arrives as 1.0 or 0.0, and the counter rises by at most one per process: 3
          // means three processes warned.
          warned[row] += Result(run, key + ".warned") > 0.0 ? 1 : 0;
          trend[row] += Result(run, key + ".trend") > 0.0 ? 1 : 0;
        }
      } else {
        const ChildRun run = RunChild(ZORVIK_BENCH_REPEATS_GOOGLE, ChildArguments(options));
        google.push_back(Result(run, "google_ns"));
        plain.push_back(Result(run, "plain_ns"));
      }
    }
  }
  std::printf(
      "10. Repeated work: std::sort of 1,000 ints, copied from one fixed input per call,\n"
      "   from one input per sample (SampleSeed()), or one input of its own per call\n"
      "   (CallsPerSample()), and two bodies that learn nothing from repeats; kAutoOps,\n"
      "   default samples, %d fresh processes. Best and median sample per call, and\n"
      "   zorvik's lone call on a scrubbed branch predictor (median over the processes,\n"
      "   ns, [min, max]); the lone call over the best; processes whose summary warned\n"
      "   that the body learnt its input within a sample, and of a steady trend.\n\n",
      processes);
  std::printf("%-30s %-9s %-29s %-28s %-22s %-9s %s\n", "body", "best", "median per call",
              "lone call", "lone / best", "warned", "trend");
  for (std::size_t row = 0; row < kRows; ++row) {
    std::printf("%-30s %-9s %-29s %-28s %-22s %-9s %d\n", rows[row].label,
                Ns(Summarise(best[row]).median).c_str(), Range(Summarise(median[row])).c_str(),
                Range(Summarise(lone[row])).c_str(), RatioRange(Summarise(ratio[row])).c_str(),
                (std::to_string(warned[row]) + " of " + std::to_string(processes)).c_str(),
                trend[row]);
  }
  std::printf(
      "\n   The fixed input under Google Benchmark (mean per iteration) and a plain loop\n"
      "   (best of five loops of 3,000 calls), %d processes alternating with zorvik's:\n"
      "   %s and %s ns.\n\n",
      processes, Range(Summarise(google)).c_str(), Range(Summarise(plain)).c_str());
}

}  // namespace zorvik_bench
