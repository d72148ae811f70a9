// Bullet shapes built from our collider descriptions, conversions between our math types and
// Bullet's, and what a Bullet collision object stands for.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/physics/internal/primitive_mesh.h"

namespace tiptoe {
namespace {

// Shapes are never thinner than this, so a zero size still makes a valid (very thin) shape.
constexpr float kMinExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;

float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

std::unique_ptr<btCollisionShape> BuildBox(const ColliderShape& shape, const Vector3& scale) {
  // The size may be negative, but the scale is already absolute here. A size of (2, 0, 1) at scale
  // 1 gives half extents (1, 0.001, 0.5), and the margin then shrinks to 0.0005.
  const Vector3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, Vector3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // The margin lies inside a box's extents; thin boxes need a thinner one to stay boxes.
  box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

// Bullet wants the length of the cylinder between the caps, while the description gives the full
// height, so both radii come off. Radius 0.5 and height 2 at scale 1 leave a cylinder of 1; a
// height below twice the radius leaves 0, which is a sphere.
std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderShape& shape, const Vector3& scale) {
  // A direction outside 0 to 2 falls back to the Y axis.
  const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
  // The cross-section has to stay round, so under uneven scale the radius follows the larger of
  // the two scales across the axis.
  const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                           : std::max(scale.x, scale.y);
  const float radius = std::max(std::abs(shape.radius) * across, kMinExtent);
  const float height = std::abs(shape.height) * scale[axis];
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Bakes the signed scale into the corners, so a mirrored object gets a mirrored mesh. Bullet's
// mesh shape only points at its triangles, so they are handed over through mesh and must outlive
// the returned shape. When no triangle has any area the result is null and mesh stays empty.
std::unique_ptr<btCollisionShape> BuildMesh(const ColliderShape& shape, const Vector3& signedScale,
                                            std::unique_ptr<btTriangleMesh>& mesh) {
  const std::vector<Vector3> corners = PrimitiveTriangles(shape.mesh);
  auto triangles = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const Vector3 a = corners[i] * signedScale, b = corners[i + 1] * signedScale, c = corners[i + 2] * signedScale;
    if (glm::length(glm::cross(b - a, c - a)) < 1e-8f) continue;  // flattened by a zero scale
    triangles->addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
  }
  if (triangles->getNumTriangles() == 0) return nullptr;
  auto built = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  mesh = std::move(triangles);
  return built;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vector3& signedScale,
                                             std::unique_ptr<btTriangleMesh>& mesh) {
  // Frees the triangles of an earlier build, so a shape still resting on them must be out of use
  // before this call.
  mesh.reset();
  const Vector3 scale = glm::abs(signedScale);
  switch (shape.kind) {
    case ShapeKind::Box: return BuildBox(shape, scale);
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius) * MaxComponent(scale), kMinExtent));
    case ShapeKind::Capsule: return BuildCapsule(shape, scale);
    case ShapeKind::Mesh: return BuildMesh(shape, signedScale, mesh);
  }
  return nullptr;
}

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Our quaternion constructor takes w first, Bullet's takes it last.
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// Folds the whole parent chain into one number, so a move of any ancestor shows up as well. Stamps
// are only good for comparing with an earlier one: equal means unmoved.
std::uint64_t PoseStamp(const Transform& transform) {
  // splitmix64's finaliser over each level's version and address.
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const Transform* t = &transform; t; t = t->parent()) {
    // The address makes a switch to another parent count even when both parents have the same
    // version.
    h ^= t->Version() + 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(t);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
  }
  return h;
}

// The user index tells which entry type the user pointer holds, so it must be checked before the
// cast. For a rigid body, childIndex picks the part, which requires the compound's children to be
// in the order of parts. An index out of range, such as -1, still resolves when the body has a
// single part; otherwise the answer would be ambiguous and is null.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderOwner)
    return static_cast<const ColliderEntry*>(object->getUserPointer())->collider;
  if (object->getUserIndex() != kBodyOwner) return nullptr;
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->parts.size())
    return body->parts[static_cast<std::size_t>(childIndex)]->collider;
  return body->parts.size() == 1 ? body->parts.front()->collider : nullptr;
}

GameObject* GameObjectOf(const btCollisionObject* object) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderOwner)
    return static_cast<const ColliderEntry*>(object->getUserPointer())->collider->gameObject();
  if (object->getUserIndex() == kBodyOwner)
    return static_cast<const BodyEntry*>(object->getUserPointer())->rigidbody->gameObject();
  return nullptr;
}

// Only standalone colliders can answer yes; an object owned by a rigid body never counts as a
// trigger.
bool IsTriggerObject(const btCollisionObject* object) {
  return object && object->getUserIndex() == kColliderOwner &&
         static_cast<const ColliderEntry*>(object->getUserPointer())->trigger;
}

// A rigid body counts as a mover even while kinematic. A standalone collider counts once its mode
// is no longer Static, a change SyncPoses makes when game code moves it.
bool IsMoverObject(const btCollisionObject* object) {
  if (!object) return false;
  if (object->getUserIndex() == kBodyOwner) return true;
  return object->getUserIndex() == kColliderOwner &&
         static_cast<const ColliderEntry*>(object->getUserPointer())->mode != BodyMode::Static;
}

}  // namespace tiptoe
