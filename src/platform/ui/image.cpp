/*
 * Describes the image's fields and sets its fill within range: SetFillAmount(1.5) stores 1, while
 * a direct write to fillAmount is not clamped.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace tiptoe {

void Image::Describe(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace tiptoe
