/*
 * Registers the animation components with the type registry in one call; AnimationSystem is an
 * engine system and stays out.
 */
#include "platform/platform_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/figure_pose.h"
#include "platform/animation/legacy_animation.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterAnimationTypes() {
  RegisterTypes<Animator, FigurePose, LegacyAnimation>();
}

}  // namespace tiptoe
