// Fits of exact, noisy and shapeless times per call against N.
#include <gtest/gtest.h>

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

// Powers of two, so every f(N) and every sum of the fits is an exact integer.
const std::vector<double> kN = {1, 2, 4, 8, 16, 32, 64, 128};

TEST(FitComplexity, ExactFamiliesAreRecognisedWithTheirCoefficient) {
  // The times at kN, written out: the coefficient times 1, log2 N, N,
  // N log2 N, N^2 and N^3.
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
    const std::optional<Fit> fit = FitComplexity(kN, c.times);
    ASSERT_TRUE(fit.has_value()) << CurveText(c.curve);
    EXPECT_EQ(c.curve, fit->curve) << CurveText(c.curve) << ", got " << CurveText(fit->curve);
    EXPECT_EQ(c.coefficient, fit->coefficient) << CurveText(c.curve);
    EXPECT_EQ(0.0, fit->rms) << CurveText(c.curve);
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
}

TEST(FitComplexity, ShapelessTimesFitNothingWell) {
  // High, low, high, low: no single curve comes close.
  const std::optional<Fit> fit = FitComplexity(kN, {100, 1, 100, 1, 100, 1, 100, 1});
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_DOUBLE_EQ(50.5, fit->coefficient);
  EXPECT_DOUBLE_EQ(49.5 / 50.5, fit->rms);  // every residual is 49.5
}

TEST(FitComplexity, RmsIsRelativeToTheMeanTime) {
  // Residuals -1, +1, -1, +1 against the mean 10.
  const std::optional<Fit> fit = FitComplexity({1, 1, 1, 1}, {9, 11, 9, 11});
  ASSERT_TRUE(fit.has_value());
  // Every curve but log N (0 at N = 1, not fitted) is the constant here; the
  // first listed wins.
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_EQ(10.0, fit->coefficient);
  EXPECT_DOUBLE_EQ(0.1, fit->rms);
}

TEST(FitComplexity, ZeroTimesFitTheConstantZero) {
  const std::optional<Fit> fit = FitComplexity({1, 2, 3, 4}, {0, 0, 0, 0});
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(Curve::Constant, fit->curve);
  EXPECT_EQ(0.0, fit->coefficient);
  EXPECT_EQ(0.0, fit->rms);
}

TEST(FitComplexity, TooFewPointsOrMismatchedSizes) {
  EXPECT_FALSE(FitComplexity({}, {}).has_value());
  EXPECT_FALSE(FitComplexity({1, 2, 4}, {1, 2, 4}).has_value());
  EXPECT_FALSE(FitComplexity({1, 2, 4, 8}, {1, 2, 4}).has_value());
  EXPECT_TRUE(FitComplexity({1, 2, 4, 8}, {1, 2, 4, 8}).has_value());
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
