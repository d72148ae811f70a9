#pragma once
// Marks an object as part of the level's static walkable world: the navigation mesh is baked from
// every active, enabled NavMeshStatic object when a scene loads. Moving one afterwards changes
// nothing until the next bake.

#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

enum class NavMeshShape {
  // The unit cube centred on the object, scaled, rotated and placed by its world transform.
  Box,
  // A flat 10 × 10 square in the object's local XZ plane (y = 0), facing local up; scaled,
  // rotated and placed like a box. Seen from below it is a ceiling, never floor.
  Plane,
};

template <>
struct EnumNames<NavMeshShape> {
  static constexpr EnumName values[] = {{"Box", 0}, {"Plane", 1}};
};

class NavMeshStatic : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshStatic";
  static void Describe(TypeBuilder<NavMeshStatic>& type) {
    type.Field("shape", &NavMeshStatic::shape);
    type.Field("walkable", &NavMeshStatic::walkable);
  }

  // Side length of the plane shape, in local units.
  static constexpr float kPlaneSize = 10.0f;

  NavMeshShape shape = NavMeshShape::Box;
  // Walkable geometry gives floor wherever its surfaces are level enough; non-walkable geometry
  // only blocks (walls, furniture), and nothing on top of it is floor.
  bool walkable = true;
};

}  // namespace tiptoe
