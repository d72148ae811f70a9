#pragma once
// The easing curves as inline functions of the fraction of the duration, so the tween pass can
// evaluate them without a call. Game code uses Evaluate (ease.h) instead.

#include <cmath>
#include <numbers>

#include "platform/tween/ease.h"

namespace tiptoe {
namespace ease_detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kOvershoot = 1.70158f;
inline constexpr float kAmplitude = 1.70158f;

inline float OutBounce(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

inline float InBounce(float t) { return 1 - OutBounce(1 - t); }

// The sine of the elastic swing at u (fractions of the duration measured from the start of the
// decaying or growing part), for a period given as a fraction of the duration.
inline float ElasticWave(float u, float period) {
  const float shift = period / (2 * kPi) * std::asin(1 / kAmplitude);
  return std::sin((u - shift) * 2 * kPi / period);
}

inline float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -(kAmplitude * std::exp2(10 * (t - 1)) * ElasticWave(t - 1, 0.3f));
}

inline float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kAmplitude * std::exp2(-10 * t) * ElasticWave(t, 0.3f) + 1;
}

inline float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 2 * t - 1;
  if (u < 0) return -0.5f * kAmplitude * std::exp2(10 * u) * ElasticWave(u, 0.45f);
  return 0.5f * kAmplitude * std::exp2(-10 * u) * ElasticWave(u, 0.45f) + 1;
}

inline float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
inline float OutBack(float t, float s) {
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
inline float InOutBack(float t) {
  const float s = kOvershoot * 1.525f;
  return t < 0.5f ? 0.5f * InBack(2 * t, s) : 0.5f * OutBack(2 * t - 1, s) + 0.5f;
}

inline float InPower(float t, int power) {
  float v = t;
  for (int i = 1; i < power; ++i) v *= t;
  return v;
}
inline float OutPower(float t, int power) { return 1 - InPower(1 - t, power); }
inline float InOutPower(float t, int power) {
  return t < 0.5f ? 0.5f * InPower(2 * t, power) : 0.5f * OutPower(2 * t - 1, power) + 0.5f;
}

inline float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
inline float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
inline float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? 0.5f * std::exp2(10 * (2 * t - 1)) : 0.5f * (2 - std::exp2(-10 * (2 * t - 1)));
}

inline float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
inline float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
inline float InOutCirc(float t) { return t < 0.5f ? 0.5f * InCirc(2 * t) : 0.5f * OutCirc(2 * t - 1) + 0.5f; }

}  // namespace ease_detail

// The eased value at fraction t (0…1) of the duration.
// Forced inline: the tween pass calls it once per tween per frame.
[[gnu::always_inline]] inline float EaseAt(Ease ease, float t) {
  using namespace ease_detail;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    // Quad is by far the most common curve, so it skips the general power.
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t, kOvershoot);
    case Ease::OutBack: return OutBack(t, kOvershoot);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * InBounce(2 * t) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    // A single flash has no flicker left in it: only its speed profile remains.
    case Ease::Flash: return t;
    case Ease::InFlash: return t * t;
    case Ease::OutFlash: return t * (2 - t);
    case Ease::InOutFlash: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace tiptoe
