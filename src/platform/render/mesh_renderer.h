#pragma once
// Draws one of the built-in shapes at its object's transform, in a flat colour with an optional
// glow. Unit-sized in object space: a 1×1×1 box, a sphere and a cylinder of diameter 1 and
// height 1 (capsule 2), a 10×10 plane facing up, a 1×1 quad facing -z.

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr EnumName values[] = {{"Box", 0},      {"Sphere", 1}, {"Capsule", 2},
                                        {"Cylinder", 3}, {"Plane", 4},  {"Quad", 5}};
};

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& type);

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color;
  Color emissive{0, 0, 0, 1};  // added light; black for none

  void SetColor(Color value) { color = value; }
};

}  // namespace tiptoe
