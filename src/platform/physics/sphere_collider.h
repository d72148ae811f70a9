#pragma once
// A sphere collider of `radius` local units around `center`; scaled by the largest axis of the
// object's scale, so it stays a sphere.

#include "platform/physics/collider.h"

namespace tiptoe {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &SphereCollider::radius);
  }

  float radius = 0.5f;

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
  }
};

}  // namespace tiptoe
