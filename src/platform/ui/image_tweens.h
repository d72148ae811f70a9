#pragma once
// Tweens of an image: its fill amount (result counters, timer rings) and its alpha (cross-fades).

#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace tiptoe::Tweens {

// Fill amount to `to` (clamped to 0…1 by the image).
inline TweenHandle FillAmount(Image* image, float to, float seconds) {
  return Float(
      image, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); }, to, seconds);
}

// Alpha of the image's colour to `to`.
inline TweenHandle Fade(Image* image, float to, float seconds) {
  return Float(
      image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, to, seconds);
}

}  // namespace tiptoe::Tweens
