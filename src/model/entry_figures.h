// What the outputs show of each entry beside its best: statistics per call and
// the warnings that say when a figure cannot be trusted.
#ifndef ZORVIK_SRC_MODEL_ENTRY_FIGURES_H
#define ZORVIK_SRC_MODEL_ENTRY_FIGURES_H

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "model/run_results.h"
#include "model/sample_trend.h"
#include "model/statistics.h"

namespace zorvik {
namespace model {

// The thresholds of the warnings.
// A best sample shorter than this many of the clock's steps has a step of
// more than 0.1 % of it.
constexpr double kResolutionSteps = 1000.0;
// Noise: the samples' median absolute deviation above this share of their
// median. A robust spread, so one outlier sample does not raise it.
constexpr double kNoiseShare = 0.05;
// Drift: the median above the best by more than this share, as when the host
// spent most of the samples in a slower state than the best one saw.
constexpr double kDriftShare = 0.25;
// Untimed cost: an automatic entry whose wall time exceeds its summed sample
// time this many times over.
constexpr double kUntimedFactor = 5.0;
// A drifting host: the best of the first half of the samples and the best of
// the second half differ by more than this share.
constexpr double kHalvesShare = 0.10;
// Slow rounds: in rounds, an entry it was compared with ran more than this
// share slower in the rounds this entry took part in than at its best.
constexpr double kSlowRoundsShare = 0.10;
// Waiting: the CPU time per thread and the wall time differ by more than this
// share, and by more than kCpuReadingNanoseconds a sample, what reading the
// CPU time itself and the switch counts inside its span can add (on a
// virtual machine's slow system calls, about 1 us and twice 1.7 us).
constexpr double kWaitingShare = 0.10;
constexpr double kCpuReadingNanoseconds = 6000.0;
// Ratios that disagree: the best-based and the median-based ratio apart by
// more than this many times the two entries' spread (their MAD over their
// median, summed), and by more than kRatioFloorShare, so that steady entries
// do not warn of a difference no one would act on.
constexpr double kRatioSpreads = 3.0;
constexpr double kRatioFloorShare = 0.05;
// A steady trend: over at least this many samples, a rank correlation with
// the sample's index of this or below, and the first quarter's median above
// the last quarter's by more than kTrendShare. A partner in the same rounds
// moved too when it shows half of both.
constexpr std::size_t kTrendMinimumSamples = 10;
constexpr double kTrendCorrelation = -0.5;
constexpr double kTrendShare = 0.10;
// No more than an empty call: a median per call at most this share above
// what an empty body costs, plus this many of the entry's own median absolute
// deviations. A body's work of a cycle or two stays above it.
constexpr double kEmptyCallShare = 0.5;
constexpr double kEmptyCallSpreads = 3.0;
// Learnt within a sample: a lone call on a scrubbed branch predictor, less
// one step of the clock (which bounds a reading's cost), more than this many
// times the best sample's time per call. A body that learns nothing reads
// within 10 % of it alone; one sorting a copy of one fixed array, 3 to 4 times.
// Judged only where the lone call lasts at least kLoneCallShortestNs and
// kLoneCallSteps steps of the clock, so that the clock's cost and step stay
// a few per cent of it.
constexpr double kLoneCallFactor = 2.0;
constexpr double kLoneCallShortestNs = 1000.0;
constexpr double kLoneCallSteps = 50.0;

enum class WarningKind {
  Resolution,
  Noise,
  Drift,
  DriftingHost,
  SlowRounds,
  UntimedCost,
  CallsDiffer,
  Waiting,
  RatiosDisagree,
  // The samples got steadily faster while the entries beside it did not: the
  // body learns its inputs.
  LearnsItsInputs,
  // The samples got steadily faster, and so did every entry of its rounds.
  HostSpedUp,
  // Its translation unit was built without optimisation, or without NDEBUG.
  Unoptimised,
  AssertionsOn,
  // Its processes' medians stand further apart than its samples spread
  // within a process: the process, not the sample, is what counts.
  ProcessSpread,
  // Its median per call is what an empty body costs: the compiler may have
  // removed the work.
  NoMoreThanEmpty,
  // A lone call on a scrubbed branch predictor took several times its best
  // time per call: it repeats one input within each sample and learnt it
  // before the first.
  LearntWithinSample,
  // Interrupted samples were to be left out, but the host interrupted every
  // one: the figures keep them all.
  AllInterrupted
};

// What a warning found, in figures; the outputs word it.
struct Warning {
  WarningKind kind{};
  // Resolution: the clock's step in ns, and the best sample in ns.
  // Noise: the median absolute deviation over the median.
  // Drift: the median over the best. DriftingHost: the halves' bests' ratio.
  // SlowRounds: how much slower the other entry ran in this one's rounds.
  // UntimedCost: the wall time and the timed time in seconds.
  // CallsDiffer: the whole-sample ratio and the per-call ratio.
  // Waiting: the median CPU time per call, all threads' together, and the
  // median wall time per call, in ns: the summary's cpu and median columns.
  // RatiosDisagree: the best-based and the median-based per-call ratio.
  // LearnsItsInputs, HostSpedUp: the first quarter's median over the last
  // quarter's, and the rank correlation with the sample's index.
  // ProcessSpread: the processes' largest median over their smallest, and
  // the spread within a process as a share of its median.
  // NoMoreThanEmpty: the median per call and an empty body's cost, in ns.
  // LearntWithinSample: the lone call less the clock's step, and the best
  // sample's time per call, in ns.
  // AllInterrupted: the samples, every one of them interrupted.
  double value = 0.0;
  double other = 0.0;
  // UntimedCost: the calls per sample that would make up for the untimed work,
  // and the sample length in seconds that would.
  std::uint64_t calls = 0;
  double sampleSeconds = 0.0;
  // Resolution, UntimedCost: zorvik chose the entry's calls (kAutoOps), so the
  // remedy is the sample length, not the calls.
  bool automatic = false;
  // LearnsItsInputs: whether entries took their samples in the same rounds,
  // and whether the run took its samples in rounds at all.
  bool partners = false;
  bool rounds = false;
  // Waiting: the entry's threads, and whether its CPU time per thread fell
  // short of its wall time (it waits) rather than beyond it.
  std::uint64_t threads = 1;
  bool waits = false;
  // ProcessSpread: how many processes measured the entry.
  std::size_t processes = 0;
  // Warnings of the same cause, folded into this one so that the outputs say
  // the cause and its remedy once: see CauseOf.
  std::vector<Warning> folded{};
};

// What a warning blames; warnings of one cause share a remedy.
enum class WarningCause {
  // Resolution, UntimedCost: lengthen the samples.
  ShortSamples,
  // Noise, Drift, DriftingHost, SlowRounds: the host changed speed.
  UnsteadyHost,
  // Unoptimised, AssertionsOn: build the file as a Release build.
  DebugBuild,
  // Each of the others is its own cause.
  Own
};
[[nodiscard]] WarningCause CauseOf(WarningKind kind);

struct EntryFigures {
  RunEntry entry;
  // Nanoseconds per call over the samples; count 0 for an entry that did not
  // run, and NaN figures for one without calls.
  Statistics perCall;
  // How the samples moved as the entry ran; see sample_trend.h.
  SampleTrend trend;
  std::vector<Warning> warnings;
  // The process's CPU nanoseconds per call over the samples, all threads'
  // together.
  Statistics cpuPerCall;
  // The samples that the host interrupted (interrupted_samples.h), and how
  // many of them the figures above leave out: all of them when the run drops
  // them, unless that is every sample.
  std::size_t interrupted = 0;
  std::size_t leftOut = 0;
};

// Why an entry has no time per call, decided here once; each output words it.
enum class NoTime { None, Failed, Skipped, NotRun, NoCalls, NoSamples, NotFinite };
[[nodiscard]] NoTime NoTimeOf(const EntryResult& result, const Statistics& perCall);

// `clockStepNs`: the smallest step of the clock that measured the entry;
// `emptyCallNs`: what one call of an empty body costs, NaN when unknown;
// `dropInterrupted`: the figures and warnings leave out the interrupted
// samples.
[[nodiscard]] EntryFigures FiguresOf(const RunEntry& entry,
                                     double clockStepNs = kDefaultClockStepNanoseconds,
                                     double emptyCallNs = std::numeric_limits<double>::quiet_NaN(),
                                     bool dropInterrupted = false);
// Also warns of steady trends, and then keeps one warning per entry and
// cause: the first of each cause, the others folded into it.
[[nodiscard]] std::vector<EntryFigures> FiguresOf(const RunResults& results);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_ENTRY_FIGURES_H
