#pragma once
// The collision shape of a game object. A collider on an object without a Rigidbody is static
// until game code moves it, then it is kinematic (moved by its transform). With a Rigidbody on the
// same object, its non-trigger colliders make up that body's shape.
//
// Triggers (isTrigger) block nothing; they tell every component of both objects, disabled ones
// too, when something enters, stays in and leaves them (OnTriggerEnter/Stay/Exit). Disabling the
// collider (SetEnabled(false)) or its object takes it out of the world, and any trigger it overlaps
// hears OnTriggerExit once, right then.
//
// Shapes scale with the object's lossy scale. Shape fields (size, radius, center, isTrigger…) may
// change at run time; the change takes effect at the next fixed step (or, for a collider added since
// the last step, at the next query, so one can be set up right after AddComponent).

#include <cstdint>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// The primitive meshes a MeshCollider can be built from, as the renderer names them.
enum class MeshColliderShape {
  Box,    // 1×1×1, centred on the origin
  Plane,  // 10×10 in the xz plane at y = 0
  Quad,   // 1×1 in the xy plane at z = 0
};

template <>
struct EnumNames<MeshColliderShape> {
  static constexpr EnumName values[] = {{"Box", 0}, {"Cube", 0}, {"Plane", 1}, {"Quad", 2}};
};

// What a collider is made of, in its object's local space before scaling.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // Box: full extents
  float radius = 0.5f;    // Sphere, Capsule
  float height = 2.0f;    // Capsule: end to end, caps included
  int direction = 1;      // Capsule: its axis, 0 x, 1 y, 2 z
  MeshColliderShape mesh = MeshColliderShape::Box;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  static void Describe(TypeBuilder<Collider>& type);

  Collider();

  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // local offset of the shape, scaled with the object

  // The shape the physics world builds for this collider.
  virtual ColliderShape Shape() const = 0;
  // A number that grows with every collider made: the stable order of trigger events.
  std::uint64_t creationId() const { return creationId_; }
  // The Rigidbody on this object, if any.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct PhysicsState;
  std::uint64_t creationId_;
  bool movedByGame_ = false;  // once moved by game code it stays kinematic, also when re-enabled
};

}  // namespace tiptoe
