#pragma once
// A box collider: `size` is the box's full extents in local units, centred on `center`.

#include "platform/physics/collider.h"

namespace tiptoe {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &BoxCollider::size);
  }

  Vector3 size{1, 1, 1};  // zero or negative extents are treated as very thin

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
  }
};

}  // namespace tiptoe
