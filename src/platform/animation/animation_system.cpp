/*
 * Keeps handles to the registered animators and legacy animations and passes scaled time to those
 * that are active and enabled. Disabled ones stay listed and resume when enabled again.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"

namespace tiptoe {
namespace {

template <class T>
void AdvanceAll(std::vector<Ref<T>>& list, float seconds) {
  bool anyGone = false;
  for (const Ref<T>& ref : list) {
    T* c = ref.Get();
    if (!c) {
      anyGone = true;
      continue;
    }
    if (c->isActiveAndEnabled()) c->Advance(seconds);
  }
  // Dead handles are erased after the loop, since erasing inside it would invalidate its
  // iterators.
  if (anyGone) std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace

void AnimationSystem::Add(Animator* animator) { animators_.emplace_back(animator); }
void AnimationSystem::Add(LegacyAnimation* animation) { animations_.emplace_back(animation); }

void AnimationSystem::Animate(float scaledSeconds, float /*unscaledSeconds*/) {
  AdvanceAll(animators_, scaledSeconds);
  AdvanceAll(animations_, scaledSeconds);
}

}  // namespace tiptoe
