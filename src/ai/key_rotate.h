#pragma once
// Spins a pick-up: the object turns by `rotater` degrees about its own x, y and z axes every frame.

#include "platform/math/types.h"
#include "platform/objects/component.h"

namespace tiptoe {

class keyRotate : public Component {
 public:
  static constexpr const char* kTypeName = "keyRotate";
  static void Describe(TypeBuilder<keyRotate>& type);

  Vector3 rotater{0, 0, 0};  // degrees per frame

  void Update() override;
};

}  // namespace tiptoe
