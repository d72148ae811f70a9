#pragma once
// The physics queries game code calls, on the running engine's PhysicsWorld:
//
//   if (auto hit = Physics::Raycast(eye, forward, 3.2f)) hit->gameObject->…
//
// Directions need not be unit length (a zero or non-finite direction finds nothing). A ray that
// starts inside a collider does not hit that collider.

#include <optional>
#include <vector>

#include "platform/math/types.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast_hit.h"

namespace tiptoe {

class Physics {
 public:
  // How far a ray reaches when no distance is given.
  static constexpr float kMaxRayDistance = 100000.0f;

  // The nearest hit within maxDistance on the layers of layerMask, or nothing.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kMaxRayDistance,
                                           int layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray crosses, nearest first (one hit per collider).
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kMaxRayDistance,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The world's gravity, units/s² (default 0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  // Makes the world match every transform now (queries do it themselves unless the world's
  // autoSyncTransforms is off).
  static void SyncTransforms();
};

}  // namespace tiptoe
