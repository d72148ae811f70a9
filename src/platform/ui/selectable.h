#pragma once
// The part of buttons, sliders and input fields that the event system talks to. A pointer press
// on a graphic goes to the nearest enabled selectable at or above it; one that is not
// interactable swallows the press and does nothing.

#include "platform/math/types.h"
#include "platform/objects/component.h"

namespace tiptoe {

class Selectable : public Component {
 public:
  static constexpr const char* kTypeName = "Selectable";
  static void Describe(TypeBuilder<Selectable>& type) { type.Field("interactable", &Selectable::interactable); }

  bool interactable = true;

  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  // From the event system; screen points are pixels, origin bottom-left.
  virtual void OnPointerDown(Vector2 screenPoint) { (void)screenPoint; }
  virtual void OnPointerDrag(Vector2 screenPoint) { (void)screenPoint; }
  // `overSelf`: the release hit this same selectable.
  virtual void OnPointerUp(Vector2 screenPoint, bool overSelf) {
    (void)screenPoint;
    (void)overSelf;
  }
  // Selectables that take typed text keep the keyboard focus after a press.
  virtual bool TakesKeyboardFocus() const { return false; }
  virtual void OnFocusedFrame() {}
  virtual void OnFocusLost() {}

 protected:
  Selectable() = default;
};

}  // namespace tiptoe
