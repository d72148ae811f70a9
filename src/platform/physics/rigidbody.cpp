/*
 * Collects what game code asks of a rigid body and leaves applying it to the physics step. Setters
 * and AddForce only record values and flags; PhysicsState::SyncBeforeStep consumes and clears
 * them, and WriteBack then overwrites the velocities with the simulated ones. The body is
 * registered with the world only while enabled.
 */
#include "platform/physics/rigidbody.h"

#include "platform/frame/engine.h"
#include "platform/physics/physics_world.h"

namespace tiptoe {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass);
  type.Field("drag", &Rigidbody::drag);
  type.Field("angularDrag", &Rigidbody::angularDrag);
  type.Field("useGravity", &Rigidbody::useGravity);
  type.Field("isKinematic", &Rigidbody::isKinematic);
  type.Field("constraints", &Rigidbody::constraints);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  angularVelocitySet_ = true;
}

// Calls add up until the next step. Each mode has its own sum because the mass is applied only
// then.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() { Engine::Current().System<PhysicsWorld>().Unregister(*this); }

}  // namespace tiptoe
