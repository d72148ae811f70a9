#pragma once
// The physics simulation of the running engine (engine.System<PhysicsWorld>()). Each fixed step
// (0.02 s, after the components' FixedUpdate) it:
//   1. brings the world up to date with the game: colliders and bodies that game code moved (a
//      tween, a teleport) follow their transforms; changed fields and layers take effect;
//   2. advances the simulation one step of exactly that length;
//   3. writes the dynamic bodies' poses back into their transforms;
//   4. sends trigger events.
//
// Trigger events, per pair of overlapping colliders where one is a trigger and at least one moves
// (has a Rigidbody, is a CharacterController, or was moved by game code since its first step):
//   OnTriggerEnter on the first step of overlap, OnTriggerStay on each later step of overlap,
//   OnTriggerExit on the first step without, or at once when either collider leaves the world
//   (disabled, deactivated, destroyed). Each goes to every component of both objects, disabled
//   ones included, with the other object's collider as argument. Within a step: all exits, then
//   enters, then stays, each in the order of the pair's (older, newer) collider creation.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/math/types.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/raycast_hit.h"

namespace tiptoe {

class CharacterController;
class Collider;
class Rigidbody;
struct PhysicsState;

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;

  // Before other fixed-step systems, so what they read reflects this step.
  SystemOrder Order() const override { return SystemOrder::Physics; }
  void FixedStep(float seconds) override;

  // They start as the settings the engine was made with (EngineSetup::physics) and may change
  // during the run.
  Vector3 gravity;  // units/s²; changes reach every body at the next step
  // Whether ray casts see triggers unless a query says otherwise.
  bool raycastsHitTriggers;
  // Whether queries first catch up with transforms moved since the last step. Off, a query sees
  // the world as the last fixed step (or SyncTransforms) left it.
  bool autoSyncTransforms;

  // See Physics::Raycast / RaycastAll. maxDistance is clamped to 0…Physics::kMaxRayDistance.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Moves every collider and body to its transform now.
  void SyncTransforms();

  // How many colliders are in the world now (enabled, on active objects, with a usable shape).
  int ColliderCount() const;
  // Whether this collider currently overlaps that one as a trigger pair.
  bool AreTouching(const Collider& a, const Collider& b) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  // What the character controller moves with: its own capsule swept or tested against the
  // world's non-trigger colliders, except those in its own hierarchy. Centres are world positions.
  struct SweepHit {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
  };
  std::optional<SweepHit> SweepController(const CharacterController& controller, const Vector3& from,
                                          const Vector3& to);
  // A ray with the controller's view of the world: what surface lies under a point it touched.
  std::optional<SweepHit> ProbeController(const CharacterController& controller, const Vector3& from,
                                          const Vector3& to);
  // The smallest push that gets the capsule at `at` out of the deepest thing it overlaps (zero when
  // it overlaps nothing).
  Vector3 ControllerPenetration(const CharacterController& controller, const Vector3& at);
  // Puts the controller's capsule at `at`, its transform having been moved there.
  void PlaceController(const CharacterController& controller, const Vector3& at);

  std::unique_ptr<PhysicsState> state_;
};

}  // namespace tiptoe
