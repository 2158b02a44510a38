// Fits of exact, noisy and shapeless times per call against N.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/complexity.h"

namespace {

using zorvik::model::BigOName;
using zorvik::model::Curve;
using zorvik::model::CurveText;
using zorvik::model::Fit;
using zorvik::model::FitComplexity;
using zorvik::model::PoorFit;

// Powers of two, so every f(N) and every sum of the fits is an exact integer.
const std::vector<double> kN = {1, 2, 4, 8, 16, 32, 64, 128};

TEST(FitComplexity, ExactFamiliesAreRecognisedWithTheirCoefficient) {
  // The times at kN, written out: the coefficient times 1, log2 N, N,
  // N log2 N, N^2 and N^3. log N's and N log N's are 0 at N = 1, fitted by
  // least squares; the others on the log scale.
  struct Case {
    Curve curve;
    double coefficient;
    std::vector<double> times;
  };
  const Case cases[] = {
      {Curve::Constant, 42, {42, 42, 42, 42, 42, 42, 42, 42}},
      {Curve::LogN, 3, {0, 3, 6, 9, 12, 15, 18, 21}},
      {Curve::N, 5, {5, 10, 20, 40, 80, 160, 320, 640}},
      {Curve::NLogN, 7, {0, 14, 56, 168, 448, 1120, 2688, 6272}},
      {Curve::NSquared, 0.5, {0.5, 2, 8, 32, 128, 512, 2048, 8192}},
      {Curve::NCubed, 3, {3, 24, 192, 1536, 12288, 98304, 786432, 6291456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CurveText(c.curve));
    const std::optional<Fit> fit = FitComplexity(kN, c.times);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(c.curve, fit->curve) << "got " << CurveText(fit->curve);
    EXPECT_DOUBLE_EQ(c.coefficient, fit->coefficient);
    EXPECT_LT(fit->rms, 1e-12);
    EXPECT_LT(fit->worstFactor, 1.0 + 1e-12);
    EXPECT_EQ(fit->points, kN.size());
    EXPECT_FALSE(PoorFit(*fit));
  }
}

// The cases a fit on a linear scale got wrong: its residuals, over the mean
// time, let the largest times decide, so a point far off at small N read as
// "rms 0 %", and a sort slower at its largest N read as N^2.
TEST(FitComplexity, SaysHowFarOffItsWorstPointIs) {
  const std::vector<double> sizes = {256, 1024, 4096, 16384, 65536, 262144};
  const auto nLogN = [&sizes](const std::vector<double>& factors) {
    std::vector<double> times;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      times.push_back(3.0 * sizes[i] * std::log2(sizes[i]) * factors[i]);
    }
    return times;
  };
  struct Case {
    const char* what;
    std::vector<double> n;
    std::vector<double> times;
    Curve curve;
    double worstN;      // 0 where every point lies on the curve
    double worstAbove;  // the worst point's factor lies above this
    double worstBelow;  // and below this
    bool poor;
  };
  const Case cases[] = {
      {"exact N log N", sizes, nLogN({1, 1, 1, 1, 1, 1}), Curve::NLogN, 0, 0.99, 1.0 + 1e-9, false},
      // 10 ns * N, but 6 times that at N = 16.
      {"6x off at N = 16",
       {2, 4, 8, 16, 32, 64, 128, 256},
       {20, 40, 80, 960, 320, 640, 1280, 2560},
       Curve::N,
       16,
       4.0,
       6.0,
       true},
      // Cache misses at the largest N: a least-squares fit picks N^2.
      {"a noisy sort", sizes, nLogN({1.1, 0.9, 1.05, 0.95, 1.0, 1.6}), Curve::NLogN, 262144, 1.3,
       1.6, false},
      // Exact, but three points cannot tell N from N log N apart well.
      {"three points", {2, 4, 8}, {10, 20, 40}, Curve::N, 0, 0.99, 1.0 + 1e-9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Fit> fit = FitComplexity(c.n, c.times);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->curve, c.curve) << "got " << CurveText(fit->curve);
    if (c.worstN != 0.0) {
      EXPECT_EQ(fit->worstN, c.worstN);
    }
    EXPECT_GT(fit->worstFactor, c.worstAbove);
    EXPECT_LT(fit->worstFactor, c.worstBelow);
    EXPECT_EQ(fit->points, c.n.size());
    EXPECT_EQ(PoorFit(*fit), c.poor);
  }
}

TEST(FitComplexity, NoisyLinearStillFitsN) {
  // 2 ns per element, off by up to 5% either way.
  const double noise[] = {0.03, -0.05, 0.01, 0.04, -0.02, -0.04, 0.05, -0.01};
  std::vector<double> times;
  for (std::size_t i = 0; i < kN.size(); ++i) {
    times.push_back(2.0 * kN[i] * (1.0 + noise[i]));
  }
  const std::optional<Fit> fit = FitComplexity(kN, times);
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(Curve::N, fit->curve);
  EXPECT_NEAR(2.0, fit->coefficient, 0.02);
  EXPECT_GT(fit->rms, 0.0);
  EXPECT_LT(fit->rms, 0.05);
  EXPECT_LT(fit->worstFactor, 1.07);
  EXPECT_FALSE(PoorFit(*fit));
}

TEST(FitComplexity, ShapelessTimesFitNothingWell) {
  // High, low, high, low: no single curve comes close. The constant's
  // coefficient is the geometric mean, each point 10 times off it.
  const std::optional<Fit> fit = FitComplexity(kN, {100, 1, 100, 1, 100, 1, 100, 1});
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_DOUBLE_EQ(10.0, fit->coefficient);
  EXPECT_DOUBLE_EQ(9.0, fit->rms);
  EXPECT_DOUBLE_EQ(10.0, fit->worstFactor);
  EXPECT_TRUE(PoorFit(*fit));
}

TEST(FitComplexity, RmsIsOnALogScale) {
  // 9 and 11 at one N: the geometric mean sqrt(99), each point sqrt(11 / 9)
  // times off it, above or below.
  const std::optional<Fit> fit = FitComplexity({1, 1, 1, 1}, {9, 11, 9, 11});
  ASSERT_TRUE(fit.has_value());
  // Every curve but log N and N log N (0 at N = 1, not fitted) is the
  // constant here; the first listed wins.
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_DOUBLE_EQ(std::sqrt(99.0), fit->coefficient);
  EXPECT_NEAR(std::sqrt(11.0 / 9.0) - 1.0, fit->rms, 1e-12);
  EXPECT_NEAR(std::sqrt(11.0 / 9.0), fit->worstFactor, 1e-12);
}

TEST(FitComplexity, ZeroTimesFitTheConstantZeroByLeastSquares) {
  const std::optional<Fit> fit = FitComplexity({1, 2, 3, 4}, {0, 0, 0, 0});
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_EQ(0.0, fit->coefficient);
  EXPECT_EQ(0.0, fit->rms);
  EXPECT_EQ(1.0, fit->worstFactor);
  // A single 0 among times above it cannot lie on a curve above 0.
  const std::optional<Fit> zero = FitComplexity({1, 2, 4, 8}, {0, 2, 4, 8});
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(Curve::N, zero->curve);
  EXPECT_TRUE(std::isinf(zero->worstFactor));
  EXPECT_EQ(zero->worstN, 1.0);
  EXPECT_TRUE(PoorFit(*zero));
}

TEST(FitComplexity, TooFewPointsOrMismatchedSizes) {
  EXPECT_FALSE(FitComplexity({}, {}).has_value());
  EXPECT_FALSE(FitComplexity({1, 2}, {1, 2}).has_value());
  EXPECT_FALSE(FitComplexity({1, 2, 4, 8}, {1, 2, 4}).has_value());
  EXPECT_TRUE(FitComplexity({1, 2, 4}, {1, 2, 4}).has_value());
}

TEST(Curve, Names) {
  struct Case {
    Curve curve;
    std::string bigO;
    std::string text;
  };
  const Case cases[] = {
      {Curve::Constant, "(1)", "1"},
      {Curve::LogN, "lgN", "log N"},
      {Curve::N, "N", "N"},
      {Curve::NLogN, "NlgN", "N log N"},
      {Curve::NSquared, "N^2", "N^2"},
      {Curve::NCubed, "N^3", "N^3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bigO, BigOName(c.curve));
    EXPECT_EQ(c.text, CurveText(c.curve));
  }
}

}  // namespace
