#pragma once
// The player's first-person body. Each fixed step it walks by the move axis (keys, stick or
// touch joystick) at walkSpeed along its own heading, with gravity while not grounded, through
// the CharacterMotor component on its object (the physics character controller, or a double in
// tests). Each frame it turns the look delta into yaw on its own object and pitch on the
// cameraPivot object, clamped to ±maxPitch. Looking runs per frame because the look delta is a
// per-frame amount: a frame with no fixed step must not lose it, nor one with two apply it twice.

#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class CharacterMotor;
class GameObject;

class FirstPersonController : public Component {
 public:
  static constexpr const char* kTypeName = "FirstPersonController";
  static void Describe(TypeBuilder<FirstPersonController>& type);

  float walkSpeed = 3.5f;          // units per second at full axis
  float lookSensitivity = 0.15f;   // degrees per pixel of look delta
  float gravity = 9.81f;           // units per second², downwards
  float maxPitch = 80;             // degrees up or down
  Ref<GameObject> cameraPivot;     // pitches; usually the camera's parent or the camera itself

  float pitch() const { return pitch_; }
  float verticalSpeed() const { return verticalSpeed_; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

 private:
  CharacterMotor* FindMotor() const;
  float pitch_ = 0;
  float verticalSpeed_ = 0;
  bool warnedNoMotor_ = false;
};

}  // namespace tiptoe
