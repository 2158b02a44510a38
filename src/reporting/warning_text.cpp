// The warnings' sentences, with the options that act on them.
#include "reporting/warning_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/process_statistics.h"
#include "reporting/human_units.h"
#include "reporting/number_text.h"

namespace zorvik {
namespace report {

namespace {

using model::FixedText;

// The processes a side from which zorvik-compare's U test on process medians
// can reach p < 0.05.
constexpr std::size_t kEnoughProcesses = 5;

// "1 us" for the whole microseconds of a clock that counts them, "20 ns" for
// a finer one.
std::string StepText(double stepNs) {
  // Turns a warning into one line of text. WarningText joins the finding of the lead warning and
  // those of the warnings folded into it, then adds a single remedy, chosen by the lead's kind and
  // often worded more broadly when others are folded in. What value and other mean depends on the
  // kind, so each case in Finding reads them in its own way, and a new kind needs a case there and
  // in Remedy. Two further functions word the flaws of a curve fit.
  const double microseconds = stepNs / 1000.0;
  // 1000 ns reads "1 us"; 1500 ns is not a whole number of microseconds and reads "1500 ns", as 20
  // ns reads "20 ns".
  return microseconds >= 1.0 && microseconds == std::floor(microseconds)
             ? FixedText(microseconds, 0) + " us"
             : FixedText(stepNs, 0) + " ns";
}

// Takes a fraction and leaves the " %" to the caller: 0.083 with one decimal gives "8.3". Callers
// that hold a ratio subtract 1 first, so 1.25 becomes "25".
std::string Percent(double share, int decimals) { return FixedText(100.0 * share, decimals); }

// Two significant digits at least, for the short samples of a fine clock.
std::string Seconds(double seconds) {
  // 0.0005 has -log10 of about 3.3, rounded up to 4 and plus 1 gives 5 decimals, "0.00050"; 0.05
  // keeps two. Zero is kept out because its logarithm is infinite and could not be cast to int.
  const int decimals = seconds < 1e-2 && seconds > 0.0
                           ? std::max(4, static_cast<int>(std::ceil(-std::log10(seconds))) + 1)
                           : 2;
  return FixedText(seconds, decimals);
}

std::string TrendText(const model::Warning& warning) {
  // The value is a ratio, first quarter over last, so 1.1 reads as 10 % above.
  return "its samples got steadily faster as it ran, the first quarter's median " +
         Percent(warning.value - 1.0, 0) +
         " % above the last quarter's (rank correlation with the sample's index " +
         FixedText(warning.other, 2) + ")";
}

}  // namespace

namespace {

// A short-samples warning's remedy: for an entry whose calls zorvik chose, the
// sample length; for one that fixed them, the calls.
std::string LongerSamples(const model::Warning& lead) {
  // The longest sample that any of the joined warnings asks for, so that one remedy satisfies them
  // all.
  double seconds = 0.0;
  const model::Warning* untimed = nullptr;
  // Pointers to the caller's warnings, the lead first; they are used only within this call.
  std::vector<const model::Warning*> all{&lead};
  for (const model::Warning& folded : lead.folded) {
    all.push_back(&folded);
  }
  for (const model::Warning* warning : all) {
    if (warning->kind == model::WarningKind::Resolution) {
      // For this kind value is the clock's step in nanoseconds; the sample has to last a set
      // number of steps, and 1e9 turns that into seconds.
      seconds = std::max(seconds, model::kResolutionSteps * warning->value / 1e9);
    } else {
      seconds = std::max(seconds, warning->sampleSeconds);
      // Remembers a warning that carries a number of calls to recommend; if there are several, the
      // last one is kept.
      untimed = warning;
    }
  }
  // Only where zorvik chose the calls does a longer sample time change them, so an entry with
  // fixed calls is told to raise those.
  if (lead.automatic) {
    return "lengthen its samples: --sample-time=" + Seconds(seconds) + " or more";
  }
  // If all the warnings were about the clock's step there is no number of calls to name, and the
  // advice stays general.
  return untimed != nullptr
             ? "raise its calls per sample to " + std::to_string(untimed->calls) + " or more"
             : std::string("raise its calls per sample, or declare them zorvik::kAutoOps");
}

// What was measured, without the remedy.
std::string Finding(const model::Warning& warning) {
  switch (warning.kind) {
    case model::WarningKind::Resolution: {
      const double step = warning.value;
      const double best = warning.other;
      // Cut to whole microseconds for display only, 2500 ns to 2; the percentage below uses the
      // full value.
      const auto bestMicroseconds = static_cast<std::uint64_t>(best / 1000.0);
      // A best sample of 0 would be a division by zero in the percentage, so it has a sentence of
      // its own. With a step of 1000 ns and a best of 50000 ns the share reads "2.0 %".
      return best > 0.0
                 ? "its best sample lasts " + std::to_string(bestMicroseconds) +
                       " us, so the clock's " + StepText(step) + " step is " +
                       Percent(step / best, 1) + " % of it"
                 : "its best sample reads 0 us, below the clock's " + StepText(step) + " step";
    }
    case model::WarningKind::Noise:
      // Here value is a fraction already, so nothing is subtracted.
      return "its samples spread by " + Percent(warning.value, 1) +
             " % (median absolute deviation over the median)";
    case model::WarningKind::Drift:
      // Here value is a ratio to the best sample: 1.2 reads as 20 % slower.
      return "its median sample is " + Percent(warning.value - 1.0, 0) +
             " % slower than its best: the host changed speed while it ran";
    case model::WarningKind::DriftingHost:
      return "the best of its first half of samples and the best of its second half differ by " +
             Percent(warning.value - 1.0, 0) + " %: the host drifted while it ran";
    case model::WarningKind::SlowRounds:
      return "the entry it was compared with ran " + Percent(warning.value - 1.0, 0) +
             " % slower in its rounds than at its best: the host was slow throughout its "
             "samples, so its own time reads high (its ratio, from the same rounds, holds)";
    case model::WarningKind::UntimedCost:
      // Both numbers are seconds: all that was spent, then the part that was timed.
      return "it spent " + FixedText(warning.value, 1) + " s for " + FixedText(warning.other, 1) +
             " s of timed samples: its fixture, SetUp or TearDown cost more than its calls";
    case model::WarningKind::CallsDiffer:
      return "its BASELINE line divides whole samples (" + ThreeDigits(warning.value) +
             ") of different calls per sample; per call the ratio is " + ThreeDigits(warning.other);
    case model::WarningKind::Waiting: {
      const std::string threads =
          warning.threads > 1 ? std::to_string(warning.threads) : std::string();
      // CPU time adds up over the threads while wall time does not, so with several threads the
      // share of one is given too: 8 ms over 4 threads is 2 ms a thread, the number to hold
      // against the wall time.
      const std::string cpu =
          warning.threads > 1
              ? "its median CPU time per call, its " + threads + " threads' together, is " +
                    HumanTime(warning.value) + " (the cpu column), " +
                    HumanTime(warning.value / static_cast<double>(warning.threads)) +
                    " a thread, against " + HumanTime(warning.other) +
                    " of wall time (the median column)"
              : "its median CPU time per call is " + HumanTime(warning.value) +
                    " (the cpu column), against " + HumanTime(warning.other) +
                    " of wall time (the median column)";
      // The same two times can differ either way; the flag picks the explanation.
      return cpu + (warning.waits ? ": it waits, and its wall time measures the waiting, not work"
                                  : ": other threads of the process worked during its samples");
    }
    case model::WarningKind::RatiosDisagree:
      return "its ratio of best samples (" + ThreeDigits(warning.value) +
             ") and its ratio of medians (" + ThreeDigits(warning.other) +
             ") differ by more than their noise allows: a best sample, its own or its "
             "baseline's, lies far from the rest";
    case model::WarningKind::HostSpedUp:
      return TrendText(warning) +
             ", and so did every entry of its rounds: the host sped up while they ran";
    case model::WarningKind::LearnsItsInputs:
      // Beside entries that did not speed up, the host is ruled out.
      return TrendText(warning) +
             (warning.partners
                  ? ", while the entries of its rounds did not: what it repeats got faster "
                    "(caches and branch predictors learning its data or its inputs, memory it "
                    "allocated settling)"
                  : ": either what it repeats got faster (caches and branch predictors learning "
                    "its data or its inputs, memory it allocated settling) or the host sped "
                    "up (its clock rising from idle)");
    case model::WarningKind::Unoptimised:
      return "the file that declares it was compiled without optimisation, so its times are "
             "those of a debug build";
    case model::WarningKind::ProcessSpread:
      // The two numbers differ in form: value is a ratio, largest over smallest, and loses 1,
      // while other is a fraction. 1.08 and 0.01 read "8.0 %" and "1.0 %".
      return "its processes' medians stand " + Percent(warning.value - 1.0, 1) +
             " % apart (largest over smallest), more than " +
             model::FixedText(model::kDwarfingFactor, 0) + " times its samples' spread within " +
             "a process (" + Percent(warning.other, 1) +
             " %): a process's own offset, not the code, moves its figure";
    case model::WarningKind::AssertionsOn:
      return "the file that declares it was compiled without NDEBUG, so the assert() calls it "
             "reaches are timed with it";
    case model::WarningKind::NoMoreThanEmpty:
      return "costs no more than an empty call: did the compiler remove the work? see "
             "DoNotOptimize";
    case model::WarningKind::LearntWithinSample:
      // The factor is the lone call over the best per call: 90 ns against 30 ns reads "3.00
      // times".
      return "one call on its own, after the branch predictor was scrubbed, took " +
             HumanTime(warning.value) + ", " + ThreeDigits(warning.value / warning.other) +
             " times its best per call (" + HumanTime(warning.other) +
             "): it repeats one input call after call and the processor learnt it, so its "
             "figure is that of work seen before";
    case model::WarningKind::AllInterrupted:
      // The count is held in a double; without the cast std::to_string would write it with six
      // decimals.
      return "the system interrupted every one of its " +
             std::to_string(static_cast<std::uint64_t>(warning.value)) +
             " samples (an involuntary context switch or a CPU migration), so its figures keep "
             "them all";
  }
  // The switch has no default, so compilers that warn about unhandled enumerators can point out a
  // new kind; until it has a case its finding is empty.
  return {};
}

// What to do about a warning, and about the ones folded into it.
std::string Remedy(const model::Warning& warning) {
  // The folded warnings' own remedies are not written, so with any of them present the wording has
  // to cover more than the lead.
  const bool folded = !warning.folded.empty();
  switch (warning.kind) {
    case model::WarningKind::Resolution:
    case model::WarningKind::UntimedCost:
      return LongerSamples(warning);
    case model::WarningKind::Noise:
      return folded ? "quiet the machine and run it again, or lengthen it (--min-time)"
                    : "quiet the machine, or raise its samples";
    case model::WarningKind::Drift:
      return folded ? "quiet the machine and run it again, or lengthen it (--min-time)"
                    : "quiet the machine and run it again";
    case model::WarningKind::DriftingHost:
    case model::WarningKind::SlowRounds:
      return folded ? "quiet the machine and run it again, or lengthen it (--min-time)"
                    : "run it again, or lengthen it (--min-time)";
    case model::WarningKind::CallsDiffer:
    case model::WarningKind::Waiting:
    case model::WarningKind::NoMoreThanEmpty:
      // No advice for these kinds: WarningText then ends with the finding, without a trailing
      // separator.
      return {};
    case model::WarningKind::AllInterrupted:
      return "pin it to a quiet CPU (--affinity), or shorten its samples (--sample-time)";
    case model::WarningKind::RatiosDisagree:
      return "read the ratio of medians";
    case model::WarningKind::ProcessSpread:
      // With 4 processes the advice asks for more of them; from 5 on it points to the figure over
      // processes alone.
      return warning.processes >= kEnoughProcesses
                 ? "judge it by the figure over processes, whose [low, high] holds that spread"
                 : "judge it by the figure over processes, and give --compare runs of " +
                       std::to_string(kEnoughProcesses) + " or more processes";
    case model::WarningKind::HostSpedUp:
      return "warm it up (--warmup), or run it again";
    case model::WarningKind::LearnsItsInputs:
      // Entries already run in rounds need no advice to interleave, so that part is dropped for
      // them.
      return std::string(warning.rounds ? "" : "--interleave tells the two apart; ") +
             "a body with inputs can vary them per sample (SampleIndex(), SampleSeed() in "
             "SetUp), one without can warm up longer (--warmup)";
    case model::WarningKind::LearntWithinSample:
      return "give each call an input of its own, prepared in SetUp for CallsPerSample() "
             "calls (SampleSeed() varies the input per sample, not per call)";
    case model::WarningKind::Unoptimised:
      // The folded wording names both flags, so one rebuild gives optimisation and turns the
      // assertions off.
      return folded ? "build it as a Release build (-O2 -DNDEBUG)"
                    : "build it with optimisation (-O2, a Release build)";
    case model::WarningKind::AssertionsOn:
      // With nothing folded in, NDEBUG alone is enough and optimisation is not mentioned.
      return folded ? "build it as a Release build (-O2 -DNDEBUG)"
                    : "define NDEBUG (a Release build does)";
  }
  return {};
}

}  // namespace

std::string WarningText(const model::Warning& warning) {
  std::string text = Finding(warning);
  // One level deep: warnings folded into a folded one would not be written.
  for (const model::Warning& folded : warning.folded) {
    text += "; " + Finding(folded);
  }
  const std::string remedy = Remedy(warning);
  return remedy.empty() ? text : text + "; " + remedy;
}

std::string FurthestPointText(const model::Fit& fit) {
  const std::string at = ", at N = " + CountText(fit.worstN);
  // The factor is not finite when the time or the curve is 0 at that point; the place is then
  // named without a number.
  return std::isfinite(fit.worstFactor)
             ? "furthest off " + ThreeDigits(fit.worstFactor) + "x" + at
             : "furthest off" + at + ", where one of the time and the curve is 0";
}

std::string FitFlawText(const model::Fit& fit) {
  // An empty result means that there is no flaw to report.
  if (!model::PoorFit(fit)) {
    return {};
  }
  // Tested before the general verdict, because with too few points the fit's quality says little
  // about the curve.
  if (fit.points < model::kFitPointsNeeded) {
    return "over only " + std::to_string(fit.points) + " points, too few to tell the curves apart";
  }
  return "fits no curve well";
}

}  // namespace report
}  // namespace zorvik
