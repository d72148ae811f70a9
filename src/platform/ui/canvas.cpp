/*
 * Turns the current screen size into a single scale for the canvas layout.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"

namespace tiptoe {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  // The floor of 1 keeps a zero or negative reference size out of the division.
  const float refW = std::max(referenceResolution.x, 1.0f);
  const float refH = std::max(referenceResolution.y, 1.0f);
  const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
  const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
  // Blends exponents, not ratios: width ratio 1 and height ratio 4 at 0.5 give 2^1 = 2, where a
  // plain average gives 2.5.
  return std::exp2(std::lerp(logW, logH, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::Awake() {}

}  // namespace tiptoe
