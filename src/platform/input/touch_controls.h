#pragma once
// On-screen touch controls: a finger that comes down in the joystick area walks (its offset from
// where it came down, over joystickRadius, is the move axis), a finger that comes down in the
// look area looks (its movement is the look delta). Areas are in the canvas units of the canvas
// above this object (lower-left origin), or in screen pixels when there is none. While disabled
// or inactive it contributes nothing and forgets its fingers.

#include "platform/objects/component.h"
#include "platform/ui/rect.h"

namespace tiptoe {

class InputSystem;

class TouchControls : public Component {
 public:
  static constexpr const char* kTypeName = "TouchControls";
  static void Describe(TypeBuilder<TouchControls>& type);

  Rect joystickArea{0, 0, 640, 540};
  Rect lookArea{960, 0, 960, 1080};
  float joystickRadius = 120;  // canvas units of finger travel for a full-speed walk
  float lookScale = 1;         // look delta per pixel of finger movement

  void OnEnable() override;
  void OnDisable() override;
  // Called by the input system at the start of each frame while enabled.
  void Contribute(InputSystem& input);

 private:
  static constexpr int kNoFinger = -1;
  int joystickFinger_ = kNoFinger;
  int lookFinger_ = kNoFinger;
  Vector2 joystickOrigin_{0, 0};
};

}  // namespace tiptoe
