#pragma once
// The completion trigger of level 9: the player walking into its trigger volume completes the
// level 0.8 s of real time later (at any time scale). In every other level, and for anything but
// the player, it does nothing.
//
// Scene file: an object with a trigger collider ({"type": "BoxCollider", "fields":
// {"isTrigger": true, ...}}) and {"type": "Complete"}; it has no fields.

#include "platform/objects/component.h"

namespace tiptoe {

class Complete : public Component {
 public:
  static constexpr const char* kTypeName = "Complete";

  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence WaitToComplete();
};

}  // namespace tiptoe
