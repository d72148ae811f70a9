/*
 * Keeps a number within two bounds and mirrors it in an optional fill image. Pointer presses and
 * drags become a fraction of the on-screen width, then a value passed to SetValue, which stores
 * it, redraws the fill and runs the bound calls.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillImage", &Slider::fillImage)
      .Operation("SetValue", &Slider::SetValue);
}

float Slider::Constrain(float v) const {
  // The bounds may be given in reverse order, and std::clamp is undefined when its low end is
  // above its high end.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed bounds work too: from 10 to 0, the value 4 gives -6 / -10 = 0.6. The clamp covers a
  // value written straight to the public field.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float newValue) {
  value = Constrain(newValue);
  ShowFill();
}

void Slider::SetValue(float newValue) {
  const float next = Constrain(newValue);
  // Compares after constraining, so dragging on past an end makes no further calls.
  if (next == value) return;
  SetValueWithoutNotify(next);
  // Runs last, so the bound operations already see the new value and fill.
  InvokeUiCalls(onValueChanged, value, "Slider '" + gameObject()->Path() + "' onValueChanged");
}

void Slider::ShowFill() {
  if (Image* fill = fillImage.Get()) fill->SetFillAmount(normalizedValue());
}

void Slider::Start() { ShowFill(); }

void Slider::SetFromPointer(Vector2 screenPoint) {
  const auto placement = ComputeUiPlacement(*gameObject());
  if (!placement || placement->screenRect.width <= 0) return;
  const Rect& r = placement->screenRect;
  const float fraction = std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
  // With x 100, width 200 and a pointer at 150 the fraction is 0.25; over 0 to 10 that is 2.5,
  // stored as 3 with wholeNumbers.
  SetValue(minValue + fraction * (maxValue - minValue));
}

void Slider::OnPointerDown(Vector2 screenPoint) { SetFromPointer(screenPoint); }

void Slider::OnPointerDrag(Vector2 screenPoint) { SetFromPointer(screenPoint); }

}  // namespace tiptoe
