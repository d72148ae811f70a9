/*
 * Runs the fixed step and passes registration and queries on to the PhysicsState it owns. A step
 * carries game changes into Bullet, simulates, writes poses back and only then compares trigger
 * overlaps, so events reflect the poses after the step. The state keeps a reference to this world
 * and reads gravity from it.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/character_controller.h"
#include "platform/physics/internal/physics_state.h"

namespace tiptoe {

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : gravity(settings.gravity),
      raycastsHitTriggers(settings.raycastsHitTriggers),
      autoSyncTransforms(settings.autoSyncTransforms),
      state_(std::make_unique<PhysicsState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float seconds) {
  PhysicsState& s = *state_;
  s.SyncBeforeStep();
  // No sub-steps: the engine's fixed step is the simulation's step.
  s.world->stepSimulation(seconds, 0);
  s.WriteBack();
  s.SyncPoses();  // what rides on the bodies that just moved
  s.world->updateAabbs();
  ++s.stepCount;
  // Colliders added before this step have had their fields compared by SyncBeforeStep, so queries
  // need not check them again.
  s.fresh.clear();
  s.UpdateTriggers();
}

void PhysicsWorld::SyncTransforms() { state_->SyncForQuery(); }

int PhysicsWorld::ColliderCount() const {
  // Parts of a rigid body are not in the world on their own, so having a body counts as well.
  return static_cast<int>(std::count_if(state_->colliders.begin(), state_->colliders.end(),
                                        [](const auto& e) { return e->inWorld || e->body; }));
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  TriggerPair key;
  // The smaller id goes first, as in MakePair, so the order of the arguments does not matter.
  key.first = std::min(a.creationId(), b.creationId());
  key.second = std::max(a.creationId(), b.creationId());
  return state_->IsLive(key);
}

void PhysicsWorld::Register(Collider& collider) { state_->AddCollider(collider); }

void PhysicsWorld::Unregister(Collider& collider) { state_->RemoveCollider(collider); }

void PhysicsWorld::Register(Rigidbody& body) { state_->AddBody(body); }

void PhysicsWorld::Unregister(Rigidbody& body) { state_->RemoveBody(body); }

}  // namespace tiptoe
