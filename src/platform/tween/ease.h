#pragma once
// Easing curves: how a tween's value travels from its start to its end over its duration.

#include <cstdint>

#include "platform/objects/field_type.h"

namespace tiptoe {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of the way from start to end, after `elapsed` of `duration` seconds.
// Takes any elapsed time (clamped to 0…duration); a duration of 0 or less reads as finished (1).
// Returns 0 at the start and 1 at the end; Elastic and Back overshoot in between (below 0 or
// above 1). Elastic uses amplitude 1.70158 and a period of 0.3 of the duration (0.45 for
// InOut); Back overshoots by 1.70158 (scaled by 1.525 for InOut). The Flash curves use one
// flash, with which they read as Linear and In/Out/InOutQuad.
float Evaluate(Ease ease, float elapsed, float duration);

template <>
struct EnumNames<Ease> {
  static constexpr EnumName values[] = {
      {"Linear", 0},
      {"InSine", 1}, {"OutSine", 2}, {"InOutSine", 3},
      {"InQuad", 4}, {"OutQuad", 5}, {"InOutQuad", 6},
      {"InCubic", 7}, {"OutCubic", 8}, {"InOutCubic", 9},
      {"InQuart", 10}, {"OutQuart", 11}, {"InOutQuart", 12},
      {"InQuint", 13}, {"OutQuint", 14}, {"InOutQuint", 15},
      {"InExpo", 16}, {"OutExpo", 17}, {"InOutExpo", 18},
      {"InCirc", 19}, {"OutCirc", 20}, {"InOutCirc", 21},
      {"InElastic", 22}, {"OutElastic", 23}, {"InOutElastic", 24},
      {"InBack", 25}, {"OutBack", 26}, {"InOutBack", 27},
      {"InBounce", 28}, {"OutBounce", 29}, {"InOutBounce", 30},
      {"Flash", 31}, {"InFlash", 32}, {"OutFlash", 33}, {"InOutFlash", 34},
  };
};

}  // namespace tiptoe
