// The asymptotic complexity that best fits measured times per call.
#ifndef ZORVIK_SRC_MODEL_COMPLEXITY_H
#define ZORVIK_SRC_MODEL_COMPLEXITY_H

#include <cstddef>
#include <optional>
#include <vector>

namespace zorvik {
namespace model {

// The curves f(N) tried, logarithms in base 2.
enum class Curve { Constant, LogN, N, NLogN, NSquared, NCubed };

// A fit is flagged when it stands on fewer points than this, too few to tell
// the curves apart, or when a point lies more than kPoorFitFactor times off it.
constexpr std::size_t kFitPointsNeeded = 4;
constexpr double kPoorFitFactor = 2.0;

struct Fit {
  Curve curve = Curve::Constant;
  // Time per call = coefficient * f(N), in the unit of the times given.
  double coefficient = 0.0;
  // The root mean square of the residuals on a log scale, as a share: 0.05
  // when the points lie a typical 5 % off the curve, above or below.
  double rms = 0.0;
  // How many points it stands on, and the one furthest off: the larger of its
  // time over the curve's and the curve's over its time (infinite when one of
  // them is 0 and the other not), and its N.
  std::size_t points = kFitPointsNeeded;
  double worstFactor = 1.0;
  double worstN = 0.0;
};

// The fit t = c * f(N) of each curve with all times above 0 fitted on a log
// scale: c is the geometric mean of t / f(N), and the curve chosen has the
// smallest sum of squared log residuals, so that a point off by a factor
// counts as much at small N as at large. On equal sums the curve listed first
// wins. A time of 0 has no logarithm: then each curve is fitted by least
// squares, c = sum(t f) / sum(f^2), and chosen by its residuals over the mean
// time (absolute when the mean is 0), rms among them. N must be at least 1; a
// curve that cannot be fitted (an f(N) of 0, as log N is for N = 1, under the
// log scale; every f(N) 0 or a sum that is not finite under least squares) is
// passed over. nullopt for fewer than 3 points, sizes that differ, or no curve
// fitted.
[[nodiscard]] std::optional<Fit> FitComplexity(const std::vector<double>& n,
                                               const std::vector<double>& timePerCall);

// Whether the fit is flagged: fewer than kFitPointsNeeded points, or a point
// more than kPoorFitFactor times off.
[[nodiscard]] bool PoorFit(const Fit& fit);

// The curve's f(N), as the fits use it.
[[nodiscard]] double CurveValue(Curve curve, double n);

// Google Benchmark's JSON spelling: "(1)", "lgN", "N", "NlgN", "N^2", "N^3".
[[nodiscard]] const char* BigOName(Curve curve);

// For people: "1", "log N", "N", "N log N", "N^2", "N^3".
[[nodiscard]] const char* CurveText(Curve curve);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_COMPLEXITY_H
