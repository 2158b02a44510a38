// The first five tables of zorvik_bench: agreement with peers, overhead per
// call, time outside the samples, scale, and complexity fits.
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "complexity_bodies.h"
#include "figures.h"
#include "plan.h"
#include "tables.h"

namespace zorvik_bench {
namespace {

// Runs measuring programs as child processes, reads their figures by key and turns them into five
// printed tables. The functions share no changing state, only the constants here and the order of
// kBodies, so they can be called alone or in any order. Tables 1, 2 and 5 finish all their
// children before printing, while tables 3 and 4 print each row as soon as its runs are done.
// Repeats are kept as separate values and reduced by Summarise late, so that medians, extremes and
// per-round ratios come from the same data.
constexpr std::size_t kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);
// The places of the demo's two bodies in kBodies.
constexpr std::size_t kSine = 1;
// Both places are plain indices: reordering kBodies without changing them would still compile, yet
// the random / sine line would divide other bodies.
constexpr std::size_t kRandom = 2;

// Below this a loop is not running at all: one cycle takes 0.2 ns at 5 GHz.
constexpr double kRemovedLoopNs = 0.05;

// Linear growth keeps the benchmark stage's cost per benchmark flat from the
// row of kScaleFrom (1,000 groups in a full run) to the last; the bound leaves
// room for a shared host, whose run-to-run spread reaches 1.5 in table 1.
constexpr double kLinearBound = 1.5;
// An index into the sizes of table 4, not a number of groups: it picks 1,000 in a full run and 100
// in a smoke run. The list needs a later row, or the growth would compare a row with itself.
constexpr std::size_t kScaleFrom = 2;

// Coefficients that agree differ by no more than this fraction.
constexpr double kCoefficientBound = 0.10;

}  // namespace

// Runs each harness once per round in a process of its own, then prints medians, ratios against
// zorvik and run-to-run spread. The order of harnesses fixes the table's columns, and index 0 must
// stay zorvik because the ratios divide its figure by the others.
void PrintAgreement(const TableOptions& options) {
  struct Harness {
    const char* name;
    const char* program;
  };
  const Harness harnesses[] = {{"zorvik", ZORVIK_BENCH_AGREE_ZORVIK},
                               {"Google Benchmark", ZORVIK_BENCH_AGREE_GOOGLE},
                               {"Catch2", ZORVIK_BENCH_AGREE_CATCH2}};
  constexpr std::size_t kHarnessCount = sizeof(harnesses) / sizeof(harnesses[0]);

  // figures[harness][body]: one value per round. Each round starts with the
  // next harness, so none always runs first.
  std::vector<std::vector<std::vector<double>>> figures(
      kHarnessCount, std::vector<std::vector<double>>(kBodyCount));
  // One refusal in any round marks the body as declined for the whole table. A refused round adds
  // no value to figures, so that list can be shorter than the number of rounds, or empty.
  std::vector<std::vector<bool>> refused(kHarnessCount, std::vector<bool>(kBodyCount, false));
  for (int round = 0; round < options.rounds; ++round) {
    for (std::size_t k = 0; k < kHarnessCount; ++k) {
      // With three harnesses, round 0 runs them as 0, 1, 2, round 1 as 1, 2, 0 and round 2 as 2,
      // 0, 1. Results are stored under h, so the running order does not disturb the columns.
      const std::size_t h = (static_cast<std::size_t>(round) + k) % kHarnessCount;
      const ChildRun run = RunChild(harnesses[h].program, ChildArguments(options));
      for (std::size_t b = 0; b < kBodyCount; ++b) {
        if (Refused(run, kBodies[b].key)) {
          refused[h][b] = true;
        } else {
          figures[h][b].push_back(Result(run, kBodies[b].key));
        }
      }
    }
  }
  // A harness whose loop times nothing, or that declines to time, has no
  // figure to compare with.
  const auto noFigure = [&](std::size_t h, std::size_t b) {
    // The refusal is tested first because a refused body may have no values to summarise. The
    // minimum decides, so a single round under the limit is enough to withhold the ratios and the
    // spread.
    return refused[h][b] || Summarise(figures[h][b]).min < kRemovedLoopNs;
  };
  const auto cell = [&](std::size_t h, std::size_t b) -> std::string {
    if (refused[h][b]) {
      return "declined (**)";
    }
    const Summary s = Summarise(figures[h][b]);
    // A figure under the limit is still shown, with a mark, so that the reader sees what was
    // measured; only the numbers derived from it become "none".
    return s.min < kRemovedLoopNs ? Range(s) + " (*)" : Range(s);
  };

  std::printf(
      "1. Agreement with peers: ns per call, median [min, max] of %d rounds, the\n"
      "   harnesses in turn, each round a fresh process per harness.\n"
      "   zorvik: best sample / calls, %s, calls per sample:",
      options.rounds, options.smoke ? "two samples" : "automatic sampling");
  for (const auto& body : kBodies) {
    std::printf(" %s %llu", body.key,
                static_cast<unsigned long long>(zorvik_bench::OpsFor(body.ops, options.smoke)));
  }
  std::printf(
      ".\n   Google Benchmark: mean wall time per iteration; Catch2: its estimated mean"
      " per\n   iteration; both with their defaults.\n\n");
  std::printf("%-21s %-27s %-27s %-27s %-14s %s\n", "body", "zorvik", "Google Benchmark", "Catch2",
              "zorvik/GB", "zorvik/Catch2");
  bool removed = false;
  bool declined = false;
  for (std::size_t b = 0; b < kBodyCount; ++b) {
    std::printf("%-21s", kBodies[b].label);
    for (std::size_t h = 0; h < kHarnessCount; ++h) {
      // Refused bodies are left out here so that the two footnotes stay apart: a table with
      // refusals alone prints only the (**) note. The flags are gathered while the rows print,
      // since the notes follow them.
      removed = removed || (!refused[h][b] && noFigure(h, b));
      declined = declined || refused[h][b];
      std::printf(" %-27s", cell(h, b).c_str());
    }
    for (std::size_t h = 1; h < kHarnessCount; ++h) {
      // This is the ratio of two medians over the rounds, not a median of per-round ratios. Above
      // 1 means zorvik's figure is the larger: 2.2 ns against 2.0 ns prints 1.100. Either side
      // without a figure gives "none", which also avoids dividing by a loop that took almost no
      // time.
      const std::string ratio =
          noFigure(h, b) || noFigure(0, b)
              ? "none"
              : Ratio(Summarise(figures[0][b]).median / Summarise(figures[h][b]).median);
      std::printf(" %-14s", ratio.c_str());
    }
    std::printf("\n");
  }
  if (removed) {
    std::printf(
        "(*)  under %.2f ns per call: the compiler removed that harness's loop around the"
        "\n     empty body, so it timed no calls at all and there is nothing to divide"
        " by.\n",
        kRemovedLoopNs);
  }
  if (declined) {
    std::printf(
        "(**) the harness declined to time the body: \"could not measure benchmark, maybe"
        " it\n     was optimized away\".\n");
  }

  std::printf("\n   Run-to-run spread, max / min over the rounds:\n");
  std::printf("%-21s %-27s %-27s %-27s\n", "body", "zorvik", "Google Benchmark", "Catch2");
  for (std::size_t b = 0; b < kBodyCount; ++b) {
    std::printf("%-21s", kBodies[b].label);
    for (std::size_t h = 0; h < kHarnessCount; ++h) {
      // A spread of 1.000 means the rounds agreed exactly; rounds of 2.0, 2.1 and 2.5 ns give
      // 1.250.
      const std::string spread =
          noFigure(h, b) ? "none"
                         : Ratio(Summarise(figures[h][b]).max / Summarise(figures[h][b]).min);
      std::printf(" %-27s", spread.c_str());
    }
    std::printf("\n");
  }
  // The ratio that table 7 measures for zorvik in its two modes, here from
  // each harness's own process per round.
  std::printf("%-21s", "random / sine");
  // Dividing two bodies of the same process cancels whatever slows both alike, so this spread
  // shows how far the bodies move against each other. Ratios of 1.9, 2.0 and 2.1 give 2.1 / 1.9,
  // printed as 1.105.
  for (std::size_t h = 0; h < kHarnessCount; ++h) {
    std::vector<double> ratios;
    // Both lengths bound the loop because refused rounds leave no value, and the two bodies may
    // have been refused a different number of times.
    for (std::size_t round = 0;
         round < figures[h][kRandom].size() && round < figures[h][kSine].size(); ++round) {
      ratios.push_back(figures[h][kRandom][round] / figures[h][kSine][round]);
    }
    const Summary s = Summarise(ratios);
    std::printf(" %-27s", ratios.empty() ? "none" : Ratio(s.max / s.min).c_str());
  }
  std::printf(
      "\n   random / sine: the ratio of the two bodies' figures in each round's process,\n"
      "   max / min over the rounds (table 7 measures zorvik's over more processes).\n\n");
}

// Has one child per round time both sides of the comparison, so that zorvik and the hand loop
// share a process, and keeps the values of both together with their ratio. The rows follow
// kBodies, with one more at the end that exists only in this table.
void PrintOverhead(const TableOptions& options) {
  // The table's rows: table 1's bodies, then the empty body in a class open to
  // derived classes.
  constexpr std::size_t kRows = kBodyCount + 1;
  // The labels repeat the order of kBodies by hand. If kBodies grew, the array would grow with it
  // and the places without a label would hold null pointers, so a new body needs its label here,
  // before the open class.
  const char* const labels[kRows] = {"empty body", "demo Baseline", "demo Complex1",
                                     "empty, open class"};
  // The index past the last body stands for the open class, so the lookups below become
  // "zorvik.open" and "hand.open".
  const auto key = [](std::size_t b) { return b < kBodyCount ? kBodies[b].key : "open"; };
  std::vector<std::vector<double>> zorvik(kRows);
  std::vector<std::vector<double>> hand(kRows);
  std::vector<std::vector<double>> ratios(kRows);
  for (int round = 0; round < options.rounds; ++round) {
    std::vector<std::string> arguments = ChildArguments(options);
    // Odd rounds time the hand loop first, so a drift within the process does not favour the same
    // side throughout.
    if (round % 2 != 0) {
      arguments.push_back("--hand-first");
    }
    const ChildRun run = RunChild(ZORVIK_BENCH_OVERHEAD, arguments);
    for (std::size_t b = 0; b < kRows; ++b) {
      const double z = Result(run, std::string("zorvik.") + key(b));
      const double h = Result(run, std::string("hand.") + key(b));
      zorvik[b].push_back(z);
      hand[b].push_back(h);
      ratios[b].push_back(z / h);
    }
  }

  std::printf(
      "2. Overhead per call: zorvik against a hand-written counted loop around the\n"
      "   inlined body; the last row, a fixture class open to derived classes, against\n"
      "   a loop of virtual calls through a base pointer, loop and bodies in two other\n"
      "   translation units. The same clock, the same sampling (%s),\n"
      "   the same calls per sample as table 1, the two one right after the other\n"
      "   (order alternating) in each of %d rounds. The demo rows time the demo's own\n"
      "   fixtures, linked in from demo/, against copies of their bodies with the same\n"
      "   barrier. ns per call, median [min, max] over the rounds; the ratio is per\n"
      "   round.\n\n",
      options.smoke ? "two samples" : "best of at least 30 samples and one second", options.rounds);
  std::printf("%-21s %-27s %-27s %-27s %s\n", "body", "zorvik", "hand loop", "zorvik/hand",
              "best/best");
  for (std::size_t b = 0; b < kRows; ++b) {
    const Summary z = Summarise(zorvik[b]);
    const Summary h = Summarise(hand[b]);
    // The last two columns can differ: the first summarises ratios taken within rounds, the second
    // divides two minima that may come from different rounds. With zorvik at 2.2 and 2.0 ns and
    // the hand loop at 2.0 and 2.5 ns, the rounds give 1.100 and 0.800, but best/best is 1.000.
    std::printf("%-21s %-27s %-27s %-27s %s\n", labels[b], Range(z).c_str(), Range(h).c_str(),
                RatioRange(Summarise(ratios[b])).c_str(), Ratio(z.min / h.min).c_str());
  }
  std::printf(
      "   best/best: the fastest round of each, the figure least touched by a busy host.\n");
  // Only the demo's bodies are held against the range: the loop starts after the empty body and
  // stops before the open class.
  for (std::size_t b = 1; b < kBodyCount; ++b) {
    const double median = Summarise(ratios[b]).median;
    const double best = Summarise(zorvik[b]).min / Summarise(hand[b]).min;
    // Both ends count as within. The median and the best/best ratio must each pass, and the
    // outcome is only printed, not returned to the caller.
    const auto within = [](double r) { return r >= 0.85 && r <= 1.2; };
    std::printf("   %s: median ratio %s, best/best %s: %s the range 0.85 to 1.2\n", labels[b],
                Ratio(median).c_str(), Ratio(best).c_str(),
                within(median) && within(best) ? "both within" : "NOT both within");
  }
  std::printf("\n");
}

// Compares the wall time of a whole child process with the sample time its entries add up to. The
// difference therefore includes starting and ending the process as well as the harness's work
// between samples.
void PrintOutside(const TableOptions& options) {
  const unsigned long long ops = zorvik_bench::OpsFor(zorvik_bench::kDemoOps, options.smoke);
  std::printf(
      "3. Time outside the samples: the demo's four entries (Baseline and Complex1\n"
      "   automatic, Complex2 one sample, Complex3 sixty) at %llu calls per sample\n"
      "   instead of the demo's 7100000; the process's wall time against the sum of\n"
      "   every entry's summed sample time, read from the records after Run.\n\n",
      ops);
  std::printf("%-6s %-9s %-16s %-16s %-12s %-20s %s\n", "run", "samples", "summed samples",
              "wall time", "outside", "outside per sample", "wall/summed");
  std::vector<double> ratios;
  for (int i = 0; i < options.runs; ++i) {
    const ChildRun run = RunChild(ZORVIK_BENCH_OUTSIDE, ChildArguments(options));
    // Microseconds become seconds here to match wallSeconds. A child with 1,500,000 us sampled,
    // 1.53 s of wall time and 100 samples shows 30 ms outside, 300 us per sample and a ratio of
    // 1.0200.
    const double sampled = Result(run, "sampled_us") / 1e6;
    const double samples = Result(run, "samples");
    ratios.push_back(run.wallSeconds / sampled);
    const double outside = run.wallSeconds - sampled;
    std::printf("%-6d %-9.0f %-16s %-16s %-12s %-20s %s\n", i + 1, samples,
                (Ratio(sampled) + " s").c_str(), (Ratio(run.wallSeconds) + " s").c_str(),
                (Ratio(outside * 1e3) + " ms").c_str(),
                (Ratio(outside * 1e6 / samples) + " us").c_str(), Ratio(ratios.back(), 4).c_str());
  }
  std::printf("   wall/summed, median of %d runs: %s\n\n", options.runs,
              Ratio(Summarise(ratios).median, 4).c_str());
}

// Runs the scale program several times for each size and prints a row of medians per size. The
// four vectors outside the loop keep those medians for the growth columns and for the closing
// summary, which compares two rows after the table is complete.
void PrintScale(const TableOptions& options) {
  // Smoke runs stop at 1,000 groups: a run of 100,000 lasts seconds.
  const std::vector<unsigned long long> sizes =
      options.smoke ? std::vector<unsigned long long>{1, 10, 100, 1000}
                    : std::vector<unsigned long long>{1, 100, 1000, 10000, 100000};
  std::printf(
      "4. Scale: N groups, each with one baseline and one benchmark (2N entries) of zero\n"
      "   calls and one sample; median of %d runs. Microseconds per entry outside the\n"
      "   samples (process wall time less summed sample time), and per entry of the\n"
      "   registration and of each stage, the stages timed by the moments their report\n"
      "   banners pass; last, the benchmark stage's findBaseline calls alone, timed\n"
      "   after the run.\n\n",
      options.runs);
  std::printf("%-7s %-8s %-13s %-9s %-13s %-15s %-16s %-9s %s\n", "groups", "entries",
              "outside/entry", "growth", "registration", "baseline stage", "benchmark stage",
              "growth", "lookups alone");
  std::printf("%-7s %-8s %-13s %-9s %-13s %-15s %-16s %-9s %s\n", "", "", "us", "", "us/entry",
              "us/baseline", "us/benchmark", "", "us/benchmark");
  std::vector<double> outsidePerEntry;
  std::vector<double> baselinePerBaseline;
  std::vector<double> benchmarkPerBenchmark;
  std::vector<double> lookupPerBenchmark;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::vector<double> outside;
    std::vector<double> registration;
    std::vector<double> baselineStage;
    std::vector<double> benchmarkStage;
    std::vector<double> lookups;
    const double groups = static_cast<double>(sizes[i]);
    // Two divisors are in use: entries where a cost covers baselines and benchmarks together,
    // groups where a stage handles just one of the two kinds.
    const double entries = 2.0 * groups;
    for (int r = 0; r < options.runs; ++r) {
      // The size is the only argument. The child reads its first argument as the number of groups,
      // so "--smoke" in that place would be read as 0; smoke mode is expressed by the shorter list
      // of sizes instead.
      const ChildRun run = RunChild(ZORVIK_BENCH_SCALE, {std::to_string(sizes[i])});
      // What is left after the samples also contains registration, the start and end of the
      // process and the lookups that the child repeats after its run, so it is more than the sum
      // of the two stages.
      outside.push_back((run.wallSeconds * 1e6 - Result(run, "sampled_us")) / entries);
      registration.push_back(Result(run, "register_us") / entries);
      baselineStage.push_back(Result(run, "baseline_stage_us") / groups);
      benchmarkStage.push_back(Result(run, "benchmark_stage_us") / groups);
      lookups.push_back(Result(run, "lookup_us") / groups);
    }
    // The medians must be appended before growth is called, because it reads element i of the
    // column for the current row.
    outsidePerEntry.push_back(Summarise(outside).median);
    baselinePerBaseline.push_back(Summarise(baselineStage).median);
    benchmarkPerBenchmark.push_back(Summarise(benchmarkStage).median);
    lookupPerBenchmark.push_back(Summarise(lookups).median);
    // The columns already hold costs per entry, so a step of 100 times the groups and one of 10
    // times read alike: 2.0 us followed by 2.2 us prints x1.100. The first row has nothing above
    // it and stays blank.
    const auto growth = [i](const std::vector<double>& column) {
      return i == 0 ? std::string() : "x" + Ratio(column[i] / column[i - 1]);
    };
    std::printf("%-7llu %-8.0f %-13.2f %-9s %-13.3f %-15.3f %-16.3f %-9s %.3f\n", sizes[i], entries,
                outsidePerEntry[i], growth(outsidePerEntry).c_str(), Summarise(registration).median,
                baselinePerBaseline[i], benchmarkPerBenchmark[i],
                growth(benchmarkPerBenchmark).c_str(), lookupPerBenchmark[i]);
  }

  const std::size_t last = sizes.size() - 1;
  // The closing growth spans several rows at once: 100,000 groups over 1,000 in a full run, 1,000
  // over 100 in a smoke run. Starting at kScaleFrom keeps out the small sizes, where the fixed
  // cost of a process is spread over few entries.
  const double benchmarkGrowth = benchmarkPerBenchmark[last] / benchmarkPerBenchmark[kScaleFrom];
  const double baselineGrowth = baselinePerBaseline[last] / baselinePerBaseline[kScaleFrom];
  const double lookupGrowth = lookupPerBenchmark[last] / lookupPerBenchmark[kScaleFrom];
  std::printf(
      "\n   Growth: the cost per entry against the row above; x1 is linear growth. The\n"
      "   first row is mostly the start and the end of a process.\n");
  // Only the benchmark stage is held against kLinearBound, and a growth of exactly 1.5 still
  // counts as within. The other two growths are printed beside it for comparison.
  std::printf(
      "   From %llu to %llu groups: benchmark stage per benchmark x%s, %s %.1fx;\n"
      "   baseline stage per baseline x%s; lookups alone per benchmark x%s.\n",
      sizes[kScaleFrom], sizes[last], Ratio(benchmarkGrowth).c_str(),
      benchmarkGrowth <= kLinearBound ? "within" : "NOT within", kLinearBound,
      Ratio(baselineGrowth).c_str(), Ratio(lookupGrowth).c_str());
  // The share sets a separately timed loop of lookups against the stage, so it is an estimate and
  // not a part measured inside the stage: 0.05 us of lookups beside a stage of 0.5 us prints
  // 10.0%.
  std::printf(
      "   Each BASELINE line finds its group's first baseline with findBaseline, a\n"
      "   look-up in a hash map of group names that addBaseline keeps: no scan, the same\n"
      "   work whatever the number of groups; only the memory it reaches grows. At\n"
      "   %llu groups the lookups alone are %.1f%% of the benchmark stage.\n",
      sizes[last], 100.0 * lookupPerBenchmark[last] / benchmarkPerBenchmark[last]);
  std::printf("\n");
}

// Fits two families of work under two harnesses, then prints the medians per family and, in a
// second pass, how often the harnesses agreed round by round. In the arrays the first index is the
// harness, 0 for zorvik and 1 for Google Benchmark, and the second is the family.
void PrintComplexity(const TableOptions& options) {
  struct Family {
    const char* key;
    const char* label;
    const char* expected;
  };
  // The key is the prefix of the child's results and must match it. The expected curve is only
  // printed for the reader; no check compares the fitted curve with it.
  const Family families[] = {{"sort", "std::sort", "NlgN"}, {"scan", "sum", "N"}};
  struct Harness {
    const char* name;
    const char* argument;
  };
  const Harness harnesses[] = {{"zorvik", "--harness=zorvik"}, {"google", "--harness=google"}};

  // curves[harness][family] and the like: one value per round, the harness
  // that starts a round alternating.
  std::vector<std::string> curves[2][2];
  std::vector<double> coefficients[2][2];
  std::vector<double> rms[2][2];
  for (int round = 0; round < options.runs; ++round) {
    for (std::size_t k = 0; k < 2; ++k) {
      // Round 0 starts with zorvik and round 1 with Google Benchmark. Each harness runs once per
      // round, so every list ends up with options.runs values and equal positions belong to the
      // same round.
      const std::size_t h = (static_cast<std::size_t>(round) + k) % 2;
      std::vector<std::string> arguments = ChildArguments(options);
      arguments.emplace_back(harnesses[h].argument);
      const ChildRun run = RunChild(ZORVIK_BENCH_COMPLEXITY, arguments);
      for (std::size_t f = 0; f < 2; ++f) {
        const std::string key = families[f].key;
        // Results travel as floating-point numbers, so the curve's index is cast back before it
        // picks a name. The check on the next line keeps the array access within six names; an
        // index such as -1 or 6 becomes "?".
        const int curve = static_cast<int>(Result(run, key + ".curve"));
        curves[h][f].push_back(curve >= 0 && curve < 6 ? kCurveNames[curve] : "?");
        coefficients[h][f].push_back(Result(run, key + ".coefficient_ns"));
        rms[h][f].push_back(Result(run, key + ".rms"));
      }
    }
  }

  std::printf(
      "5. Complexity per family: a fresh copy of shuffled ints sorted with std::sort,\n"
      "   and a sum over ints, for N = %s (factor 4), %d round%s, each harness a fresh\n"
      "   process. zorvik: FitComplexity of best sample / calls (%s);\n"
      "   Google Benchmark: Complexity() of its mean per iteration. Coefficients in ns\n"
      "   per f(N), median [min, max] over the rounds; rms median.\n\n",
      options.smoke ? "16 to 1024" : "256 to 65536", options.runs, options.runs == 1 ? "" : "s",
      options.smoke ? "two samples" : "automatic sampling");
  std::printf("%-10s %-9s %-7s %-27s %-6s %-7s %-27s %-6s %s\n", "family", "expected", "zorvik",
              "coefficient", "rms", "GB", "coefficient", "rms", "zorvik/GB");
  for (std::size_t f = 0; f < 2; ++f) {
    // The curve of every round, or each one named in those rounds.
    const auto named = [&](std::size_t h) {
      // Names are joined in the order they first appear, without repeats: rounds of NlgN, N and
      // NlgN give "NlgN/N". The search puts slashes around both texts so that only whole names
      // match; otherwise N would be found inside NlgN and left out.
      std::string text;
      for (const std::string& curve : curves[h][f]) {
        if (text.empty()) {
          text = curve;
        } else if (("/" + text + "/").find("/" + curve + "/") == std::string::npos) {
          text += "/" + curve;
        }
      }
      return text;
    };
    const Summary z = Summarise(coefficients[0][f]);
    const Summary g = Summarise(coefficients[1][f]);
    // This divides the medians over all rounds, while the agreement count further down divides the
    // coefficients of one round at a time, so the two can give different impressions.
    const double ratio = z.median / g.median;
    // The rms values are fractions and are multiplied by 100 for print: a median of 0.034 appears
    // as 3.4%.
    std::printf("%-10s %-9s %-7s %-27s %-6s %-7s %-27s %-6s %s\n", families[f].label,
                families[f].expected, named(0).c_str(), RatioRange(z).c_str(),
                (Ratio(100.0 * Summarise(rms[0][f]).median, 1) + "%").c_str(), named(1).c_str(),
                RatioRange(g).c_str(),
                (Ratio(100.0 * Summarise(rms[1][f]).median, 1) + "%").c_str(),
                Ratio(ratio).c_str());
  }
  for (std::size_t f = 0; f < 2; ++f) {
    int sameCurve = 0;
    int within = 0;
    // Both harnesses have a value for every round, which is what makes one index valid for both
    // lists.
    for (int r = 0; r < options.runs; ++r) {
      const auto i = static_cast<std::size_t>(r);
      sameCurve += curves[0][f][i] == curves[1][f][i] ? 1 : 0;
      const double ratio = coefficients[0][f][i] / coefficients[1][f][i];
      // Google Benchmark's coefficient is the base and both bounds are included. With 5.0 ns
      // there, 5.4 ns from zorvik gives 1.08 and is counted, while 5.6 ns gives 1.12 and is not.
      // This count does not depend on whether the curves matched.
      within += ratio >= 1.0 - kCoefficientBound && ratio <= 1.0 + kCoefficientBound ? 1 : 0;
    }
    std::printf(
        "   %s: the same curve in %d of %d rounds, coefficients within %.0f %% of each other in"
        " %d.\n",
        families[f].label, sameCurve, options.runs, 100.0 * kCoefficientBound, within);
  }
  std::printf("\n");
}

}  // namespace zorvik_bench
