/*
 * Compares the runtime's Evaluate with independently written easing formulas, for each ease listed
 * in EnumNames<Ease>. AllEases turns that list into test parameters, and Reference supplies the
 * expected value in double precision. A second test covers the ends of the curve and times outside
 * the duration.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace tiptoe {
namespace {

constexpr double kPi = std::numbers::pi;

// The textbook curves, written in seconds (t of d) with start 0 and change 1, so a slip in the
// runtime's normalised forms shows up here.
double OutBounceAt(double t, double d) {
  t /= d;
  // The first arc reaches exactly 1 where it ends, as 2.75 squared is 7.5625; the later arcs dip
  // to 0.75, 0.9375 and 0.984375 and return to 1. For t = 1 of d = 2 the fraction is 0.5, which
  // falls in the second arc and gives 0.765625.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// The out curve run backwards and upside down: at t = 0 it is 1 - OutBounceAt(d, d) = 0.
double InBounceAt(double t, double d) { return 1 - OutBounceAt(d - t, d); }

double Reference(Ease ease, double t, double d) {
  const double a = 1.70158;      // elastic amplitude and back overshoot
  const double u = t / d;        // fraction
  // Runs from 0 to 2, so the in-out curves switch halves at h = 1. InOutQuad at three quarters has
  // h = 1.5 and gives 0.875.
  const double h = t / (d / 2);  // fraction of the half duration
  switch (ease) {
    case Ease::Linear:
    case Ease::Flash: return u;
    case Ease::InSine: return 1 - std::cos(u * kPi / 2);
    case Ease::OutSine: return std::sin(u * kPi / 2);
    case Ease::InOutSine: return -0.5 * (std::cos(kPi * u) - 1);
    case Ease::InQuad:
    case Ease::InFlash: return u * u;
    case Ease::OutQuad:
    case Ease::OutFlash: return -u * (u - 2);
    case Ease::InOutQuad:
    case Ease::InOutFlash: return h < 1 ? 0.5 * h * h : -0.5 * ((h - 1) * (h - 3) - 1);
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: return std::pow(u - 1, 3) + 1;
    case Ease::InOutCubic: return h < 1 ? 0.5 * std::pow(h, 3) : 0.5 * (std::pow(h - 2, 3) + 2);
    case Ease::InQuart: return std::pow(u, 4);
    case Ease::OutQuart: return -(std::pow(u - 1, 4) - 1);
    case Ease::InOutQuart: return h < 1 ? 0.5 * std::pow(h, 4) : -0.5 * (std::pow(h - 2, 4) - 2);
    case Ease::InQuint: return std::pow(u, 5);
    case Ease::OutQuint: return std::pow(u - 1, 5) + 1;
    case Ease::InOutQuint: return h < 1 ? 0.5 * std::pow(h, 5) : 0.5 * (std::pow(h - 2, 5) + 2);
    // The formula alone gives 2^-10, about 0.001, at t = 0, far outside the test's tolerance, so
    // the exact ends are set by hand here and in the other expo and elastic cases.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (u - 1));
    case Ease::OutExpo: return t == d ? 1 : -std::pow(2, -10 * u) + 1;
    case Ease::InOutExpo:
      if (t == 0) return 0;
      if (t == d) return 1;
      return h < 1 ? 0.5 * std::pow(2, 10 * (h - 1)) : 0.5 * (-std::pow(2, -10 * (h - 1)) + 2);
    case Ease::InCirc: return -(std::sqrt(1 - u * u) - 1);
    case Ease::OutCirc: return std::sqrt(1 - (u - 1) * (u - 1));
    case Ease::InOutCirc:
      return h < 1 ? -0.5 * (std::sqrt(1 - h * h) - 1) : 0.5 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1);
    case Ease::InElastic: {
      if (t == 0) return 0;
      if (u == 1) return 1;
      // p is the wave's period and s shifts it so that a * sin(2 * pi * s / p) is 1, which lets
      // the curve meet its end value. Both scale with d, so the duration cancels out.
      const double p = d * 0.3, s = p / (2 * kPi) * std::asin(1 / a);
      return -(a * std::pow(2, 10 * (u - 1)) * std::sin(((u - 1) * d - s) * (2 * kPi) / p));
    }
    case Ease::OutElastic: {
      if (t == 0) return 0;
      if (u == 1) return 1;
      const double p = d * 0.3, s = p / (2 * kPi) * std::asin(1 / a);
      return a * std::pow(2, -10 * u) * std::sin((u * d - s) * (2 * kPi) / p) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0) return 0;
      if (h == 2) return 1;
      const double p = d * 0.45, s = p / (2 * kPi) * std::asin(1 / a);
      const double w = std::sin(((h - 1) * d - s) * (2 * kPi) / p);
      return h < 1 ? -0.5 * a * std::pow(2, 10 * (h - 1)) * w : a * std::pow(2, -10 * (h - 1)) * w * 0.5 + 1;
    }
    case Ease::InBack: return u * u * ((a + 1) * u - a);
    case Ease::OutBack: return (u - 1) * (u - 1) * ((a + 1) * (u - 1) + a) + 1;
    case Ease::InOutBack: {
      const double s = a * 1.525;
      return h < 1 ? 0.5 * (h * h * ((s + 1) * h - s)) : 0.5 * ((h - 2) * (h - 2) * ((s + 1) * (h - 2) + s) + 2);
    }
    case Ease::InBounce: return InBounceAt(t, d);
    case Ease::OutBounce: return OutBounceAt(t, d);
    // Each half plays a full bounce at double speed and half height; at t = d / 2 the second
    // branch starts from 0.5.
    case Ease::InOutBounce: return t < d / 2 ? InBounceAt(t * 2, d) * 0.5 : OutBounceAt(t * 2 - d, d) * 0.5 + 0.5;
  }
  return -1000;  // an ease this table does not know fails every check
}

struct EaseCase {
  std::string name;
  Ease ease;
  // GoogleTest finds this by name and prints the ease's name in failures instead of raw bytes.
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<EaseCase> AllEases() {
  std::vector<EaseCase> cases;
  // An ease added to the enum's name table is tested without further work here, and fails until
  // Reference has a formula for it.
  for (const EnumName& n : EnumNames<Ease>::values) cases.push_back({std::string(n.name), static_cast<Ease>(n.value)});
  return cases;
}

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

// A two-second duration also checks the curves do not depend on the length of the tween.
TEST_P(EaseCurves, MatchTheTextbookFormulaAtEachQuarter) {
  const double duration = 2.0;
  // Quarters are exact in binary, so the comparisons with 0, d and 2 in Reference really match at
  // the ends.
  for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    const double t = fraction * duration;
    SCOPED_TRACE("at fraction " + std::to_string(fraction));
    // Evaluate works on floats and Reference on doubles; the tolerance absorbs the rounding
    // between them.
    EXPECT_NEAR(Evaluate(GetParam().ease, static_cast<float>(t), static_cast<float>(duration)),
                Reference(GetParam().ease, t, duration), 2e-5);
  }
}

TEST_P(EaseCurves, StartAtZeroEndAtOneAndClampTimeOutsideTheDuration) {
  const Ease ease = GetParam().ease;
  // Uses an absolute tolerance because EXPECT_FLOAT_EQ allows almost no error next to zero.
  EXPECT_NEAR(Evaluate(ease, -1.0f, 2.0f), 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(Evaluate(ease, 5.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f, 0.0f), 1.0f);  // a zero-length tween is already done
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseCurves, ::testing::ValuesIn(AllEases()),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace tiptoe
