// Keeping the simulation and the transforms in step: game code's moves and field changes go into
// Bullet before a step, the dynamic bodies' poses come back out after it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/physics/physics_world.h"

namespace tiptoe {
namespace {

// Gives the per-axis factor Bullet multiplies motion by: with only the y flag set in c the result
// is (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasAny(c, x) ? 0 : 1, HasAny(c, y) ? 0 : 1, HasAny(c, z) ? 0 : 1);
}

// Per-second drag as Bullet's damping, which scales velocity by (1 - damping) each second.
float Damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

// Acts only when the parent differs from the remembered one, so switching isKinematic under the
// same parent leaves carried_ as it was. Losing the parent clears it; gaining one sets it only for
// a body that is not kinematic.
void PhysicsState::UpdateCarry(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  const Transform* parent = rb.transform().parent();
  const HandleId now = parent ? parent->gameObject()->Handle() : HandleId{};
  if (now == b.parent) return;
  b.parent = now;
  if (now == HandleId{}) rb.carried_ = false;
  else if (!rb.isKinematic) rb.carried_ = true;
}

// Finds changed fields by comparing each collider with the copy its shape was last built from.
// With freshOnly it looks just at the colliders in fresh, which FixedStep empties after each step.
void PhysicsState::SyncFields(bool freshOnly) {
  // Rebuilding never adds or removes entries, so the lists hold still meanwhile.
  const std::size_t count = freshOnly ? fresh.size() : colliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    ColliderEntry& e = freshOnly ? *fresh[i] : *colliders[i];
    const ColliderShape shape = e.collider->Shape();
    // A controller is never a trigger, whatever its isTrigger field says.
    const bool trigger = !e.controller && e.collider->isTrigger;
    if (shape == e.shape && trigger == e.trigger) continue;
    e.shape = shape;
    e.trigger = trigger;
    RebuildShape(e);
  }
}

// Cheaper than the sync before a step: field changes on colliders that are no longer fresh wait
// for the next step, while moved transforms are caught up with here.
void PhysicsState::SyncForQuery() {
  SyncFields(true);
  // Queries come in bursts (an aim ray each frame, a sweep of them): walk the colliders only when
  // some transform changed since the last walk.
  const std::uint64_t changes = Transform::ChangesAnywhere();
  // As long as fresh holds anything, every query walks the colliders, even if no transform
  // changed.
  if (posesEverSynced && fresh.empty() && changes == posesSyncedAtChange) return;
  SyncPoses();
  posesSyncedAtChange = changes;
  posesEverSynced = true;
}

// The order matters: modes are settled before SyncPoses, which places dynamic and kinematic bodies
// differently, and velocities and forces go in last, once each body has its mode, mass and
// factors.
void PhysicsState::SyncBeforeStep() {
  SyncFields(false);
  for (auto& p : bodies) {
    BodyEntry& b = *p;
    UpdateCarry(b);
    Rigidbody& rb = *b.rigidbody;
    const BodyMode mode = rb.followsTransform() ? BodyMode::Kinematic : BodyMode::Dynamic;
    if (mode != b.mode) SetMode(b, mode);
    else if (mode == BodyMode::Dynamic && rb.mass != b.mass) ApplyMass(b);
    btRigidBody& body = *b.body;
    // A body that is not settled yet takes every setting once, whatever its remembered values
    // happen to be.
    if (!b.settled || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
    }
    if (!b.settled || rb.constraints != b.constraints) {
      const RigidbodyConstraints c = rb.constraints;
      using enum RigidbodyConstraints;
      body.setLinearFactor(FreeAxes(c, FreezePositionX, FreezePositionY, FreezePositionZ));
      body.setAngularFactor(FreeAxes(c, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
      b.constraints = c;
    }
    const bool falls = b.mode == BodyMode::Dynamic && rb.useGravity;
    const Vector3 gravity = falls ? owner.gravity : Vector3{0, 0, 0};
    if (!b.settled || gravity != b.gravity) {
      body.setGravity(ToBullet(gravity));
      b.gravity = gravity;
    }
    b.settled = true;
  }
  SyncPoses();
  for (auto& p : bodies) {
    BodyEntry& b = *p;
    Rigidbody& rb = *b.rigidbody;
    if (b.mode == BodyMode::Dynamic) {
      btRigidBody& body = *b.body;
      // Set velocities go in before impulses, because setting replaces the velocity while an
      // impulse adds to it. The factor removes frozen axes: (3, 4, 0) with Y frozen becomes (3, 0,
      // 0).
      if (rb.velocitySet_) body.setLinearVelocity(ToBullet(rb.velocity_) * body.getLinearFactor());
      if (rb.angularVelocitySet_) body.setAngularVelocity(ToBullet(rb.angularVelocity_) * body.getAngularFactor());
      const float mass = std::max(rb.mass, kMinBodyMass);
      // Bullet takes forces and impulses only, so the mass-independent kinds are multiplied by the
      // mass: an acceleration of 2 on a mass of 3 adds a force of 6.
      const Vector3 force = rb.pendingForce_ + rb.pendingAcceleration_ * mass;
      const Vector3 impulse = rb.pendingImpulse_ + rb.pendingVelocityChange_ * mass;
      if (force != Vector3{0, 0, 0}) body.applyCentralForce(ToBullet(force));
      if (impulse != Vector3{0, 0, 0}) body.applyCentralImpulse(ToBullet(impulse));
    }
    // Cleared for kinematic bodies too, so what was requested meanwhile is dropped and does not
    // burst out once they turn dynamic.
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = Vector3{0, 0, 0};
  }
}

// Moves only what has a stale stamp, so an unmoved object costs one hash. The scale is part of the
// built shape, which is why a changed scale needs a rebuild and not just a new pose.
void PhysicsState::SyncPoses() {
  constexpr std::size_t kAhead = 8;  // queries walk every collider: overlap the memory waits
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (i + kAhead < colliders.size()) __builtin_prefetch(colliders[i + kAhead]->transform);
    ColliderEntry& e = *colliders[i];
    if (e.body) continue;  // parts move with their body
    const Transform& t = *e.transform;
    if (PoseStamp(t) == e.stamp) continue;
    if (t.lossyScale() != e.scale) {
      RebuildShape(e);  // places it too
      continue;
    }
    // Until stepCount passes bornAtStep, a move is taken as initial placement and the collider
    // stays static. A later move makes it kinematic, so it can take part in trigger pairs with
    // static colliders.
    if (e.mode == BodyMode::Static && stepCount > e.bornAtStep) {
      e.collider->movedByGame_ = true;
      SetMode(e, BodyMode::Kinematic);
    }
    PlaceStandalone(e, e.mode == BodyMode::Static);
  }
  for (auto& p : bodies) {
    BodyEntry& b = *p;
    const Transform& t = b.rigidbody->transform();
    if (PoseStamp(t) == b.stamp) continue;
    if (t.lossyScale() != b.scale) {
      // Walks a copy of the list, so the loop holds even if b.parts changes during a rebuild.
      for (ColliderEntry* part : std::vector<ColliderEntry*>(b.parts)) RebuildShape(*part);
      RebuildCompound(b);
    }
    PlaceBody(b, b.mode == BodyMode::Dynamic);
  }
}

// Velocities are read back for every body, poses only for dynamic ones, since the others take
// their pose from the transform.
void PhysicsState::WriteBack() {
  for (auto& p : bodies) {
    BodyEntry& b = *p;
    Rigidbody& rb = *b.rigidbody;
    const btRigidBody& body = *b.body;
    rb.velocity_ = FromBullet(body.getLinearVelocity());
    rb.angularVelocity_ = FromBullet(body.getAngularVelocity());
    if (b.mode != BodyMode::Dynamic) continue;
    const btTransform& pose = body.getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    Transform& t = rb.transform();
    // Bullet's origin is the centre of mass, so this undoes the offset PlaceBody adds. With a
    // centre of mass at (0, 1, 0) and no rotation, an origin of (0, 5, 0) puts the transform at
    // (0, 4, 0).
    t.SetPosition(FromBullet(pose.getOrigin()) - rotation * b.centerOfMass);
    t.SetRotation(rotation);
    // Without a new stamp the next SyncPoses would take the simulation's own motion for a move by
    // the game and teleport the body.
    b.stamp = PoseStamp(t);
  }
}

void PhysicsState::PlaceStandalone(ColliderEntry& e, bool teleport) {
  const Transform& t = e.collider->transform();
  // A controller's capsule stays upright whichever way its object turns.
  const Quaternion rotation = e.controller ? Quaternion(1, 0, 0, 0) : t.rotation();
  const btTransform pose = MakeTransform(t.position() + rotation * (e.shape.center * e.scale), rotation);
  e.object->setWorldTransform(pose);
  // A kinematic move keeps the previous pose as the start of the step, so Bullet sees its speed.
  if (teleport) e.object->setInterpolationWorldTransform(pose);
  // Refreshes the broadphase box at once; queries before the next step would otherwise search for
  // the collider at its old place.
  if (e.inWorld) world->updateSingleAabb(e.object.get());
  e.stamp = PoseStamp(t);
}

void PhysicsState::PlaceBody(BodyEntry& b, bool teleport) {
  const Transform& t = b.rigidbody->transform();
  const Quaternion rotation = t.rotation();
  const btTransform pose = MakeTransform(t.position() + rotation * b.centerOfMass, rotation);
  btRigidBody& body = *b.body;
  body.setWorldTransform(pose);
  if (teleport) body.setInterpolationWorldTransform(pose);
  if (body.isInWorld()) world->updateSingleAabb(&body);
  b.stamp = PoseStamp(t);
}

}  // namespace tiptoe
