/*
 * Enabling a collider registers it with the running engine's physics world and disabling
 * unregisters it; construction only takes an id, needing no engine.
 */
#include "platform/physics/collider.h"

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {
namespace {

// Colliders get 1, 2, 3 and so on; destroyed ones' numbers are not reused, so a lower id means
// older.
std::uint64_t g_nextColliderId = 1;

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& type) {
  type.Field("isTrigger", &Collider::isTrigger);
  type.Field("center", &Collider::center);
}

Collider::Collider() : creationId_(g_nextColliderId++) {}

// Looked up afresh on each call, so no pointer is kept that could go stale.
Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Collider::OnEnable() { Engine::Current().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() { Engine::Current().System<PhysicsWorld>().Unregister(*this); }

}  // namespace tiptoe
