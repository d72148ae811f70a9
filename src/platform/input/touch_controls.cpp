/*
 * Contribute claims a finger for an area when its touch begins, then follows it by id until it
 * ends, even outside that area. The areas are mapped to screen pixels again on each call, so a
 * changed canvas placement applies at once.
 */
#include "platform/input/touch_controls.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

struct CanvasMapping {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  Rect ToScreen(const Rect& r) const { return Rect::FromCorners(offset + scale * r.min(), offset + scale * r.max()); }
};

CanvasMapping MappingFor(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas) return {};
  const auto placement = ComputeUiPlacement(*canvas->gameObject());
  // Without a placement the identity mapping is used, so areas are read as pixels.
  if (!placement) return {};
  // Canvas units are the canvas's own space: its rectangle's lower-left is their origin.
  return {placement->offset + placement->scale * placement->localRect.min(), placement->scale};
}

}  // namespace

void TouchControls::Describe(TypeBuilder<TouchControls>& type) {
  type.Field("joystickArea", &TouchControls::joystickArea)
      .Field("lookArea", &TouchControls::lookArea)
      .Field("joystickRadius", &TouchControls::joystickRadius)
      .Field("lookScale", &TouchControls::lookScale);
}

void TouchControls::OnEnable() { InputSystem::Current().Register(*this); }

void TouchControls::OnDisable() {
  // A disabled control does not see its fingers end, so a kept id would block the area later.
  joystickFinger_ = lookFinger_ = kNoFinger;
  InputSystem::Current().Unregister(*this);
}

void TouchControls::Contribute(InputSystem& input) {
  const CanvasMapping mapping = MappingFor(*gameObject());
  const Rect joystick = mapping.ToScreen(joystickArea);
  const Rect look = mapping.ToScreen(lookArea);
  // At scale 0.5 a radius of 120 is 60 pixels, so a 30 pixel drag walks at 0.5. The floor of 1
  // keeps the division below away from zero.
  const float radius = std::max(joystickRadius * mapping.scale.x, 1.0f);

  for (const Touch& t : input.Touches()) {
    if (t.phase == TouchPhase::Began) {
      // Where the areas overlap the joystick wins, unless it already has a finger; then the touch
      // can go to looking.
      if (joystickFinger_ == kNoFinger && joystick.Contains(t.position)) {
        joystickFinger_ = t.fingerId;
        joystickOrigin_ = t.position;
      } else if (lookFinger_ == kNoFinger && look.Contains(t.position)) {
        lookFinger_ = t.fingerId;
      }
      continue;
    }
    const bool ended = t.phase == TouchPhase::Ended;
    if (t.fingerId == joystickFinger_) {
      if (ended) {
        joystickFinger_ = kNoFinger;
        continue;
      }
      Vector2 axis = (t.position - joystickOrigin_) / radius;
      // Travel past the radius keeps its direction but adds no speed.
      if (const float length = glm::length(axis); length > 1.0f) axis /= length;
      input.AddMove(axis);
    } else if (t.fingerId == lookFinger_) {
      if (ended) lookFinger_ = kNoFinger;
      else input.AddLook(t.deltaPosition * lookScale);
    }
  }
}

}  // namespace tiptoe
