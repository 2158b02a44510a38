// One-coefficient least-squares fits of times per call against N.
#include "model/complexity.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace zorvik {
namespace model {

namespace {

// FitComplexity tries the curves in this order and replaces its best only on a strictly smaller
// rms, so a tie keeps the earlier one. A curve left out here is never fitted, even if Evaluate
// handles it.
constexpr std::array<Curve, 6> kCurves = {Curve::Constant, Curve::LogN,     Curve::N,
                                          Curve::NLogN,    Curve::NSquared, Curve::NCubed};

// At n = 1 both logarithmic curves give 0, so such a point adds nothing to their sums. At n = 0
// they give minus infinity or NaN, and the finiteness check in FitComplexity drops the curve.
double Evaluate(Curve curve, double n) {
  switch (curve) {
    case Curve::Constant:
      return 1.0;
    case Curve::LogN:
      return std::log2(n);
    case Curve::N:
      return n;
    case Curve::NLogN:
      return n * std::log2(n);
    case Curve::NSquared:
      return n * n;
    case Curve::NCubed:
      return n * n * n;
  }
  return 0.0;
}

}  // namespace

std::optional<Fit> FitComplexity(const std::vector<double>& n,
                                 const std::vector<double>& timePerCall) {
  if (n.size() != timePerCall.size() || n.size() < 4) {
    return std::nullopt;
  }
  const auto count = static_cast<double>(n.size());
  double timeSum = 0.0;
  for (const double t : timePerCall) {
    timeSum += t;
  }
  const double meanTime = timeSum / count;

  std::optional<Fit> best;
  for (const Curve curve : kCurves) {
    double products = 0.0;
    double squares = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      const double f = Evaluate(curve, n[i]);
      products += timePerCall[i] * f;
      squares += f * f;
    }
    // Must come before the division: squares is the divisor.
    if (squares == 0.0 || !std::isfinite(squares) || !std::isfinite(products)) {
      continue;
    }
    // For N = 1, 2, 3, 4 and times 2, 4, 6, 8, the curve N has products 60 and squares 30, so the
    // coefficient is 2 and the residuals are 0.
    const double coefficient = products / squares;
    double residuals = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      const double residual = timePerCall[i] - coefficient * Evaluate(curve, n[i]);
      residuals += residual * residual;
    }
    double rms = std::sqrt(residuals / count);
    // The mean is the same for every curve, so dividing by it leaves their ranking unchanged.
    if (meanTime != 0.0) {
      rms /= std::fabs(meanTime);
    }
    // Residuals can overflow even when both sums are finite. A NaN let in as the first best would
    // stay, since no later rms compares less than NaN.
    if (std::isfinite(rms) && (!best || rms < best->rms)) {
      best = Fit{curve, coefficient, rms};
    }
  }
  return best;
}

double CurveValue(Curve curve, double n) { return Evaluate(curve, n); }

const char* BigOName(Curve curve) {
  switch (curve) {
    case Curve::Constant:
      return "(1)";
    case Curve::LogN:
      return "lgN";
    case Curve::N:
      return "N";
    case Curve::NLogN:
      return "NlgN";
    case Curve::NSquared:
      return "N^2";
    case Curve::NCubed:
      return "N^3";
  }
  return "?";
}

const char* CurveText(Curve curve) {
  switch (curve) {
    case Curve::Constant:
      return "1";
    case Curve::LogN:
      return "log N";
    case Curve::N:
      return "N";
    case Curve::NLogN:
      return "N log N";
    case Curve::NSquared:
      return "N^2";
    case Curve::NCubed:
      return "N^3";
  }
  return "?";
}

}  // namespace model
}  // namespace zorvik
