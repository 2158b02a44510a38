// The warnings' sentences, with the options that act on them.
#include "reporting/warning_text.h"

#include <cmath>
#include <cstdint>

#include "model/number_text.h"
#include "reporting/human_units.h"

namespace zorvik {
namespace report {

namespace {

using model::FixedText;

// "1 us" for the whole microseconds of a clock that counts them, "20 ns" for
// a finer one.
std::string StepText(double stepNs) {
  const double microseconds = stepNs / 1000.0;
  return microseconds >= 1.0 && microseconds == std::floor(microseconds)
             ? FixedText(microseconds, 0) + " us"
             : FixedText(stepNs, 0) + " ns";
}

std::string Percent(double share, int decimals) { return FixedText(100.0 * share, decimals); }

}  // namespace

std::string WarningText(const model::Warning& warning) {
  switch (warning.kind) {
    case model::WarningKind::Resolution: {
      const double step = warning.value;
      const double best = warning.other;
      const auto bestMicroseconds = static_cast<std::uint64_t>(best / 1000.0);
      return (best > 0.0
                  ? "its best sample lasts " + std::to_string(bestMicroseconds) +
                        " us, so the clock's " + StepText(step) + " step is " +
                        Percent(step / best, 1) + " % of it"
                  : "its best sample reads 0 us, below the clock's " + StepText(step) + " step") +
             "; raise its calls per sample, or declare them zorvik::kAutoOps";
    }
    case model::WarningKind::Noise:
      return "its samples spread by " + Percent(warning.value, 1) +
             " % (median absolute deviation over the median); quiet the machine, or raise its "
             "samples";
    case model::WarningKind::Drift:
      return "its median sample is " + Percent(warning.value - 1.0, 0) +
             " % slower than its best: the host changed speed while it ran; quiet the machine "
             "and run it again";
    case model::WarningKind::DriftingHost:
      return "the best of its first half of samples and the best of its second half differ by " +
             Percent(warning.value - 1.0, 0) +
             " %: the host drifted while it ran; run it again, or lengthen it (--min-time)";
    case model::WarningKind::SlowRounds:
      return "the entry it was compared with ran " + Percent(warning.value - 1.0, 0) +
             " % slower in its rounds than at its best: the host was slow throughout its "
             "samples, so its own time reads high (its ratio, from the same rounds, holds); run "
             "it again, or lengthen it (--min-time)";
    case model::WarningKind::UntimedCost:
      return "it spent " + FixedText(warning.value, 1) + " s for " + FixedText(warning.other, 1) +
             " s of timed samples: its fixture, SetUp or TearDown cost more than its calls; raise "
             "its calls per sample to " +
             std::to_string(warning.calls) + " or more";
    case model::WarningKind::CallsDiffer:
      return "its BASELINE line divides whole samples (" + FixedText(warning.value, 4) +
             ") of different calls per sample; per call the ratio is " +
             FixedText(warning.other, 4);
    case model::WarningKind::Waiting:
      return warning.value < warning.other
                 ? "its CPU time is " + HumanTime(warning.value) + " per call against " +
                       HumanTime(warning.other) +
                       " of wall time (per thread): it waits, and its wall time measures the "
                       "waiting, not work"
                 : "its CPU time is " + HumanTime(warning.value) + " per call against " +
                       HumanTime(warning.other) +
                       " of wall time (per thread): other threads of the process worked during "
                       "its samples";
  }
  return {};
}

}  // namespace report
}  // namespace zorvik
