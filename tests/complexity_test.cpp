// Fits of exact, noisy and shapeless times per call against N.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

std::vector<double> Times(const std::function<double(double)>& time) {
  std::vector<double> times;
  for (const double n : kN) {
    times.push_back(time(n));
  }
  return times;
}

TEST(FitComplexity, ExactFamiliesAreRecognisedWithTheirCoefficient) {
  struct Case {
    Curve curve;
    double coefficient;
    std::function<double(double)> f;
  };
  const Case cases[] = {
      {Curve::Constant, 42, [](double) { return 1.0; }},
      {Curve::LogN, 3, [](double n) { return std::log2(n); }},
      {Curve::N, 5, [](double n) { return n; }},
      {Curve::NLogN, 7, [](double n) { return n * std::log2(n); }},
      {Curve::NSquared, 0.5, [](double n) { return n * n; }},
      {Curve::NCubed, 3, [](double n) { return n * n * n; }},
  };
  for (const Case& c : cases) {
    const std::optional<Fit> fit =
        FitComplexity(kN, Times([&](double n) { return c.coefficient * c.f(n); }));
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
