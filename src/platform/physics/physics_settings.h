#pragma once
// What the physics of a run starts with; the executable fills it from the game's settings.

#include "platform/math/types.h"

namespace tiptoe {

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};  // units/s²
  // Whether ray casts see triggers unless a query says otherwise ("physics.raycasts_hit_triggers").
  bool raycastsHitTriggers = true;
  // Whether queries first catch up with transforms moved since the last step.
  bool autoSyncTransforms = true;
};

}  // namespace tiptoe
