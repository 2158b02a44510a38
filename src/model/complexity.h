// The asymptotic complexity that best fits measured times per call.
#ifndef ZORVIK_SRC_MODEL_COMPLEXITY_H
#define ZORVIK_SRC_MODEL_COMPLEXITY_H

#include <optional>
#include <vector>

namespace zorvik {
namespace model {

// The curves f(N) tried, logarithms in base 2.
enum class Curve { Constant, LogN, N, NLogN, NSquared, NCubed };

struct Fit {
  Curve curve;
  // Time per call = coefficient * f(N), in the unit of the times given.
  double coefficient;
  // The root mean square of the residuals over the mean time (its magnitude):
  // unitless.
  double rms;
};

// The least-squares fit t = c * f(N) of each curve, c = sum(t f) / sum(f^2), and
// the one with the smallest rms; on equal rms the curve listed first. N must be
// at least 1; a curve that cannot be fitted (every f(N) 0, as log N is for
// N = 1, or a sum that is not finite) is passed over. nullopt for fewer than 4
// points, sizes that differ, or no curve fitted. When the mean time is 0, rms
// is the absolute root mean square.
[[nodiscard]] std::optional<Fit> FitComplexity(const std::vector<double>& n,
                                               const std::vector<double>& timePerCall);

// The curve's f(N), as the fits use it.
[[nodiscard]] double CurveValue(Curve curve, double n);

// Google Benchmark's JSON spelling: "(1)", "lgN", "N", "NlgN", "N^2", "N^3".
[[nodiscard]] const char* BigOName(Curve curve);

// For people: "1", "log N", "N", "N log N", "N^2", "N^3".
[[nodiscard]] const char* CurveText(Curve curve);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_COMPLEXITY_H
