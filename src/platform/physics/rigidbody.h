#pragma once
// A body the physics simulation moves: dynamic (gravity, forces, collisions with everything
// non-trigger) or kinematic (isKinematic: it follows its transform and pushes dynamic bodies).
// Its shape is made of the non-trigger Box/Sphere/Capsule colliders on its own object; with none
// it is a point mass that collides with nothing.
//
// Carrying: when a dynamic body's transform gets a parent (an item put under a hold point), it
// follows that parent kinematically from the next fixed step on; once unparented it is dynamic
// again, at rest unless the game gives it a velocity or a force in the meantime. A body that
// already had its parent when it joined the world (grouping in a scene) simulates as usual.
//
// Every field may change at run time; changes take effect at the next fixed step.

#include <type_traits>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

// Axes on which the simulation may not move or turn the body (world axes), combinable with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return static_cast<int>(set & flags) != 0;
}

template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr EnumName values[] = {
      {"None", 0},   {"FreezePositionX", 2},  {"FreezePositionY", 4},  {"FreezePositionZ", 8},
      {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
      {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126},
  };
};

// How AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, over one fixed step
  Acceleration,    // units/s², over one fixed step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // units/s, at once, whatever the mass
};

template <>
struct EnumNames<ForceMode> {
  static constexpr EnumName values[] = {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}};
};

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  static void Describe(TypeBuilder<Rigidbody>& type);

  float mass = 1.0f;          // kilograms; values below 0.0001 are raised to it
  float drag = 0.0f;          // linear damping per second (0: none)
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // World units per second: as the last fixed step left it, or as last set.
  Vector3 velocity() const { return velocity_; }
  // Takes effect at the next fixed step; ignored while kinematic.
  void SetVelocity(const Vector3& velocity);
  // Radians per second about the world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& velocity);
  // Applied at the next fixed step (a force lasts that step only); ignored while kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // True while the simulation leaves it to its transform: kinematic, carried by its parent, or
  // steered by a navigation agent on its object.
  bool followsTransform() const { return isKinematic || carried_ || steered_; }
  // A navigation agent on the same object owns its pose while it walks the mesh: the body then
  // follows the transform as a kinematic one would (pushing dynamic bodies, setting off
  // triggers), and is dynamic again, at rest, once the agent lets go.
  void SetSteered(bool steered) { steered_ = steered; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct PhysicsState;

  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  Vector3 pendingForce_{0, 0, 0};         // newtons
  Vector3 pendingAcceleration_{0, 0, 0};  // units/s²
  Vector3 pendingImpulse_{0, 0, 0};       // newton-seconds
  Vector3 pendingVelocityChange_{0, 0, 0};
  bool carried_ = false;
  bool steered_ = false;
};

}  // namespace tiptoe
