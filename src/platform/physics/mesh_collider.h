#pragma once
// A static triangle mesh for walls and floors, built from one of the primitive meshes (the one the
// object is drawn with) and scaled by the object's scale. It never joins a Rigidbody's shape: on an
// object with a Rigidbody it simply follows the transform. Triangle meshes do not act as triggers
// against other triangle meshes.

#include "platform/physics/collider.h"

namespace tiptoe {

class MeshCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "MeshCollider";
  static void Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>();
    type.Field("mesh", &MeshCollider::mesh);
  }

  MeshColliderShape mesh = MeshColliderShape::Box;

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ShapeKind::Mesh;
    shape.center = center;
    shape.mesh = mesh;
    return shape;
  }
};

}  // namespace tiptoe
