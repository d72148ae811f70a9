/*
 * Splits first-person control between two clocks: fixed steps turn the move axis and gravity into
 * one displacement for the motor, while frames turn the look delta into body yaw and pivot pitch.
 * Walking reads its heading from the body's transform, so it follows the yaw set by earlier
 * frames. Pitch and vertical speed are kept here between calls.
 */
#include "platform/input/first_person_controller.h"

#include <algorithm>

#include "platform/frame/time.h"
#include "platform/input/character_motor.h"
#include "platform/input/input.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Euler angles come back in [0, 360); pitch reads better as -180…180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// A vector pointing almost straight up or down has no heading left, so it gives zero instead of
// dividing by a tiny length.
Vector3 Horizontal(Vector3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vector3{0, 0, 0};
}

}  // namespace

void FirstPersonController::Describe(TypeBuilder<FirstPersonController>& type) {
  type.Field("walkSpeed", &FirstPersonController::walkSpeed)
      .Field("lookSensitivity", &FirstPersonController::lookSensitivity)
      .Field("gravity", &FirstPersonController::gravity)
      .Field("maxPitch", &FirstPersonController::maxPitch)
      .Field("cameraPivot", &FirstPersonController::cameraPivot);
}

CharacterMotor* FirstPersonController::FindMotor() const {
  for (const auto& c : gameObject()->components())
    if (auto* motor = dynamic_cast<CharacterMotor*>(c.get())) return motor;
  return nullptr;
}

void FirstPersonController::Start() {
  // Starts from the pivot's authored tilt, so the first look doesn't snap it: 350 degrees becomes
  // -10.
  if (GameObject* pivot = cameraPivot.Get()) pitch_ = Signed(pivot->transform().localEulerAngles().x);
}

void FirstPersonController::FixedUpdate() {
  CharacterMotor* motor = FindMotor();
  if (!motor) {
    if (!warnedNoMotor_) Debug::LogWarning("FirstPersonController on '" + gameObject()->Path() + "' has no CharacterMotor to move");
    warnedNoMotor_ = true;
    return;
  }
  const float dt = Time::fixedDeltaTime;
  const Vector2 axis = Input::moveAxis();
  const Vector3 forward = Horizontal(transform().forward());
  const Vector3 right = Horizontal(transform().right());
  // Full forward at 3.5 units per second gives 0.07 units a step.
  Vector3 step = (right * axis.x + forward * axis.y) * (walkSpeed * dt);

  // Standing clears the fall speed, so it can't build up on the ground. The first airborne step
  // reaches -0.1962 units per second.
  if (motor->IsGrounded() && verticalSpeed_ <= 0) verticalSpeed_ = 0;
  else verticalSpeed_ -= gravity * dt;
  step.y = verticalSpeed_ * dt;
  motor->Move(step);
}

void FirstPersonController::Update() {
  const Vector2 look = Input::lookDelta() * lookSensitivity;
  if (look.x != 0) transform().SetRotation(EulerToQuaternion({0, look.x, 0}) * transform().rotation());
  if (GameObject* pivot = cameraPivot.Get(); pivot && look.y != 0) {
    // Pointer up looks up, which is a negative pitch in our axes.
    pitch_ = std::clamp(pitch_ - look.y, -maxPitch, maxPitch);
    Vector3 euler = pivot->transform().localEulerAngles();
    // Written from pitch_, not from the angle read back, which could be 350 for -10 and would
    // clamp to the wrong limit.
    euler.x = pitch_;
    pivot->transform().SetLocalEulerAngles(euler);
  }
}

void FirstPersonController::OnDisable() { verticalSpeed_ = 0; }

}  // namespace tiptoe
