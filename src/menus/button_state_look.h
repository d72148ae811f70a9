#pragma once
// Makes a button look the way it works: while its Button is disabled or not interactable, its
// image is dimmed and an optional mark (a lock, say) is shown. Level buttons and the
// leaderboard button use it, since their code only switches the Button itself.

#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;

class ButtonStateLook : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonStateLook";
  static void Describe(TypeBuilder<ButtonStateLook>& type);

  Ref<GameObject> LockedMark;  // shown while the button does not work
  float disabledAlpha = 0.45f;

  void Awake() override;
  void LateUpdate() override;

 private:
  float alpha_ = 1;
};

}  // namespace tiptoe
