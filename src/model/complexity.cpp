// One-coefficient fits of times per call against N.
#include "model/complexity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorvik {
namespace model {

namespace {

// Picks the curve that best describes how time per call grows with N, and names it for output.
// FitComplexity checks its input and sends it to one of two fitters, which try these curves in
// this order and replace the best only on a strictly smaller error, so reordering the list changes
// who wins a tie. NoteWorst then measures the winner's furthest point, which PoorFit judges. The
// fitters, NoteWorst and CurveValue share Evaluate, so they agree on f(N).
constexpr std::array<Curve, 6> kCurves = {Curve::Constant, Curve::LogN,     Curve::N,
                                          Curve::NLogN,    Curve::NSquared, Curve::NCubed};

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
  // Reached only by a value outside the enumerators; a 0 at every N makes both fitters pass the
  // curve over.
  return 0.0;
}

// Each point's factor off the fitted curve; the furthest goes into `fit`.
void NoteWorst(Fit& fit, const std::vector<double>& n, const std::vector<double>& timePerCall) {
  // Needs the curve and coefficient already set, as the factors below are taken against them.
  fit.points = n.size();
  fit.worstFactor = 1.0;
  fit.worstN = n.empty() ? 0.0 : n[0];
  for (std::size_t i = 0; i < n.size(); ++i) {
    const double fitted = fit.coefficient * Evaluate(fit.curve, n[i]);
    const double time = timePerCall[i];
    double factor = 1.0;
    if (fitted > 0.0 && time > 0.0) {
      // Symmetric: against a fitted 10, times of 5 and 20 both give 2.
      factor = std::max(time / fitted, fitted / time);
    } else if (fitted != time) {
      // A NaN time lands here too, since it compares unequal to everything; 0 against 0 keeps the
      // factor 1.
      factor = std::numeric_limits<double>::infinity();
    }
    if (factor > fit.worstFactor) {
      fit.worstFactor = factor;
      fit.worstN = n[i];
    }
  }
}

// Needs at least one point and times that are all finite and above 0, which FitComplexity checks
// first.
std::optional<Fit> FitOnLogScale(const std::vector<double>& n,
                                 const std::vector<double>& timePerCall) {
  const auto count = static_cast<double>(n.size());
  std::optional<Fit> best;
  double bestSum = 0.0;
  for (const Curve curve : kCurves) {
    bool fits = true;
    double logC = 0.0;
    for (std::size_t i = 0; i < n.size() && fits; ++i) {
      const double f = Evaluate(curve, n[i]);
      fits = f > 0.0 && std::isfinite(f);
      logC += fits ? std::log(timePerCall[i]) - std::log(f) : 0.0;
    }
    if (!fits) {
      continue;
    }
    // The mean of log(t / f) is the log of the geometric mean: times 2, 4, 8 at N = 1, 2, 4 give c
    // = 2 for the curve N, with no residual.
    logC /= count;
    double sum = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      const double residual = std::log(timePerCall[i]) - logC - std::log(Evaluate(curve, n[i]));
      sum += residual * residual;
    }
    if (std::isfinite(sum) && (!best || sum < bestSum)) {
      // expm1 turns the log residual back into a share: 0.0488 becomes about 0.05.
      best = Fit{curve, std::exp(logC), std::expm1(std::sqrt(sum / count))};
      bestSum = sum;
    }
  }
  return best;
}

std::optional<Fit> FitByLeastSquares(const std::vector<double>& n,
                                     const std::vector<double>& timePerCall) {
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
    // Keeps the division below from being 0 / 0, as for log N when every N is 1.
    if (squares == 0.0 || !std::isfinite(squares) || !std::isfinite(products)) {
      continue;
    }
    const double coefficient = products / squares;
    double residuals = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      const double residual = timePerCall[i] - coefficient * Evaluate(curve, n[i]);
      residuals += residual * residual;
    }
    double rms = std::sqrt(residuals / count);
    // The divisor is the same for each curve, so it scales rms without changing which curve wins.
    if (meanTime != 0.0) {
      rms /= std::fabs(meanTime);
    }
    if (std::isfinite(rms) && (!best || rms < best->rms)) {
      best = Fit{curve, coefficient, rms};
    }
  }
  return best;
}

}  // namespace

std::optional<Fit> FitComplexity(const std::vector<double>& n,
                                 const std::vector<double>& timePerCall) {
  if (n.size() != timePerCall.size() || n.size() < 3) {
    return std::nullopt;
  }
  // A single time that is 0, negative or not finite moves the whole set to least squares.
  const bool allAboveZero = std::all_of(timePerCall.begin(), timePerCall.end(),
                                        [](double t) { return t > 0.0 && std::isfinite(t); });
  std::optional<Fit> fit =
      allAboveZero ? FitOnLogScale(n, timePerCall) : FitByLeastSquares(n, timePerCall);
  if (fit) {
    NoteWorst(*fit, n, timePerCall);
  }
  return fit;
}

bool PoorFit(const Fit& fit) {
  // Written as a negated <= so that a NaN factor counts as poor, while exactly kPoorFitFactor
  // still passes.
  return fit.points < kFitPointsNeeded || !(fit.worstFactor <= kPoorFitFactor);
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
