#pragma once
// What a ray cast found.

#include "platform/math/types.h"

namespace tiptoe {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Which ray casts see triggers: the world's setting (PhysicsWorld::raycastsHitTriggers), or always,
// or never.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The pointers stay valid for the rest of the frame (destruction is deferred to its end); keep a
// Ref for longer.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point{0, 0, 0};   // world position of the hit
  Vector3 normal{0, 0, 0};  // unit surface normal there, facing the ray's origin
  float distance = 0;       // from the ray's origin to the point

  Transform& transform() const;
  Rigidbody* rigidbody() const;  // the Rigidbody on the hit object, if any
};

}  // namespace tiptoe
