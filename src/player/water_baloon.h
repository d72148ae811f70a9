#pragma once
// A falling object: on its first frame its rigid body's gravity comes on, and 2 s of real time
// later it removes itself (deactivates its object).
//
// What the scene must give it: rb, the object's Rigidbody (placed with gravity off, so it hangs
// until the balloon is first active).

#include "platform/objects/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequences/sequence.h"

namespace tiptoe {

class WaterBaloon : public Component {
 public:
  static constexpr const char* kTypeName = "WaterBaloon";
  static void Describe(TypeBuilder<WaterBaloon>& type);

  static constexpr float kLifeSeconds = 2.0f;

  Ref<Rigidbody> rb;

  void Start() override;

 private:
  Sequence wait();
};

}  // namespace tiptoe
