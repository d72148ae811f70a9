#pragma once
// A horizontal slider, minimum at the left. Pressing it sets the value from the pointer's x
// within the slider's rectangle, dragging keeps doing so; each change calls onValueChanged with
// the new value (bindings with argument EventValue receive it as a float).

#include <vector>

#include "platform/objects/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

namespace tiptoe {

class Image;

class Slider : public Selectable {
 public:
  static constexpr const char* kTypeName = "Slider";
  static void Describe(TypeBuilder<Slider>& type);

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  std::vector<UiCall> onValueChanged;
  Ref<Image> fillImage;  // optional: its fillAmount follows the normalised value

  // Clamps to minValue…maxValue (rounding with wholeNumbers); calls onValueChanged only when
  // the stored value changes.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // 0…1 between minValue and maxValue (0 when they are equal).
  float normalizedValue() const;

  void Start() override;
  void OnPointerDown(Vector2 screenPoint) override;
  void OnPointerDrag(Vector2 screenPoint) override;

 private:
  float Constrain(float v) const;
  void SetFromPointer(Vector2 screenPoint);
  void ShowFill();
};

}  // namespace tiptoe
