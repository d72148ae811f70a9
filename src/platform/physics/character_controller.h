#pragma once
// The player's body: an upright capsule moved only by what the game asks (Move), never pushed by
// the simulation. It is blocked by every non-trigger collider (static, kinematic and dynamic)
// outside its own hierarchy, slides along walls, climbs steps up to stepOffset high and walkable
// slopes up to slopeLimit, and enters triggers like any moving collider.
//
// It keeps skinWidth of clearance from what it touches, so it rests that far above the floor.
// Gravity is the caller's to add (SimpleMove adds it itself).

#include "platform/input/character_motor.h"
#include "platform/physics/collider.h"

namespace tiptoe {

// Where the last Move was blocked, combinable.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(CollisionFlags set, CollisionFlags flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class CharacterController : public Collider, public CharacterMotor {
 public:
  static constexpr const char* kTypeName = "CharacterController";
  static void Describe(TypeBuilder<CharacterController>& type);

  float radius = 0.5f;
  float height = 2.0f;       // end to end, caps included; centred on `center`
  float stepOffset = 0.3f;   // the highest ledge it steps onto
  float slopeLimit = 45.0f;  // degrees: steeper surfaces are walls
  float skinWidth = 0.08f;

  // Moves by up to `displacement` (world units) now, sliding along what blocks it. Call it from
  // FixedUpdate or Update; the world sees the new position at once. A controller that is disabled
  // or inactive does not move (with a warning).
  void Move(const Vector3& displacement) override;
  // Moves at `speed` (units per second; y ignored) for this frame's or fixed step's time, falling
  // under the world's gravity when not grounded. Returns whether it is grounded afterwards.
  bool SimpleMove(const Vector3& speed);
  // Standing on a walkable surface after the last Move.
  bool IsGrounded() const override { return grounded_; }
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The displacement the last Move achieved, per second of game time.
  Vector3 velocity() const { return velocity_; }

  ColliderShape Shape() const override;

 private:
  // Sizes in world units, after the object's scale.
  struct Capsule {
    float radius, height, step, skin, minWalkableY;
  };
  Capsule Scaled() const;
  Vector3 WorldCenter() const;
  Vector3 Depenetrate(Vector3 center);
  Vector3 MoveOnce(Vector3 center, const Vector3& displacement, const Capsule& capsule);
  // standY: the highest point it may stand on in this move (a step's height above its feet).
  Vector3 Slide(Vector3 center, Vector3 motion, bool horizontal, float standY, const Capsule& capsule);
  Vector3 Drop(Vector3 center, float distance, float standY, const Capsule& capsule);
  Vector3 SurfaceNormal(const Vector3& point, const Vector3& contactNormal, const Vector3& capsuleCentre);

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;  // SimpleMove's accumulated vertical speed
};

}  // namespace tiptoe
