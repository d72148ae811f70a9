#pragma once
// A capsule collider: `height` end to end (caps included) along `direction` (0 x, 1 y, 2 z), of
// `radius`. The height scales with that axis of the object's scale, the radius with the larger of
// the other two. A height below twice the radius makes a sphere.

#include "platform/physics/collider.h"

namespace tiptoe {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
  }

  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // out of range reads as 1 (y)

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
  }
};

}  // namespace tiptoe
