/*
 * Turns elapsed time into a clamped fraction for EaseAt, returning early rather than dividing by
 * zero.
 */
#include "platform/tween/ease.h"

#include <algorithm>

#include "platform/tween/internal/ease_curves.h"

namespace tiptoe {

float Evaluate(Ease ease, float elapsed, float duration) {
  if (duration <= 0) return 1;
  return EaseAt(ease, std::clamp(elapsed / duration, 0.0f, 1.0f));
}

}  // namespace tiptoe
