/*
 * Forwards the static Physics calls to the PhysicsWorld of the engine that is current at the time
 * of the call, keeping no state of its own. The RaycastHit accessors do not ask the world: they go
 * through the hit's own gameObject.
 */
#include "platform/physics/physics.h"

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {
namespace {

PhysicsWorld& CurrentPhysics() { return Engine::Current().System<PhysicsWorld>(); }

}  // namespace

// Dereferences gameObject without a check, so call it only on a hit that has one; rigidbody()
// returns null in that case.
Transform& RaycastHit::transform() const { return gameObject->transform(); }

Rigidbody* RaycastHit::rigidbody() const { return gameObject ? gameObject->GetComponent<Rigidbody>() : nullptr; }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
  return CurrentPhysics().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return CurrentPhysics().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() { return CurrentPhysics().gravity; }

// Only stores the value in the world's gravity field.
void Physics::SetGravity(const Vector3& gravity) { CurrentPhysics().gravity = gravity; }

void Physics::SyncTransforms() { CurrentPhysics().SyncTransforms(); }

}  // namespace tiptoe
