#pragma once
// Turns the sky: its material's "_Rotation" follows the scaled game time at 0.5 degrees a second,
// so it stands still while the game is paused and slows with the time scale.

#include "platform/objects/component.h"

namespace tiptoe {

class SkyRotation : public Component {
 public:
  static constexpr const char* kTypeName = "SkyRotation";
  static void Describe(TypeBuilder<SkyRotation>& type);

  void Update() override;

 private:
  float rotationSpeed = 0.5f;
};

}  // namespace tiptoe
