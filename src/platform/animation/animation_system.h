#pragma once
// Advances every enabled Animator and LegacyAnimation in game time, in the Animate phase after
// the tweens. Components add themselves when first enabled; destroyed ones drop out.

#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Animator;
class LegacyAnimation;

class AnimationSystem : public EngineSystem {
 public:
  // After the tweens (0), so a clip has the last word on a transform both drive.
  SystemOrder Order() const override { return SystemOrder::Animation; }
  void Add(Animator* animator);
  void Add(LegacyAnimation* animation);
  void Animate(float scaledSeconds, float unscaledSeconds) override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<LegacyAnimation>> animations_;
};

}  // namespace tiptoe
