#pragma once
// Draws one of the built-in shapes at its object's transform, in a colour with an optional glow
// and an optional procedural pattern. Unit-sized in object space: a 1×1×1 box, a sphere and a cylinder of diameter 1 and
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

// A procedural surface pattern, laid out in world units on the face's plane so neighbouring
// pieces line up: wood planks and tiles for floors, wallpaper stripes, carpet weave, brick courses,
// grass. SoftShadow is for a flat plane under furniture: dark in the middle, fading to nothing at
// the edges, drawn see-through (its colour's alpha is how dark the middle gets).
enum class MaterialPattern { None, WoodPlanks, Tiles, Wallpaper, Carpet, Brick, Grass, SoftShadow };

template <>
struct EnumNames<MaterialPattern> {
  static constexpr EnumName values[] = {{"None", 0},   {"WoodPlanks", 1}, {"Tiles", 2}, {"Wallpaper", 3},
                                        {"Carpet", 4}, {"Brick", 5},      {"Grass", 6}, {"SoftShadow", 7}};
};

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& type);

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color;
  Color emissive{0, 0, 0, 1};  // added light; black for none
  MaterialPattern pattern = MaterialPattern::None;
  float patternScale = 1;  // the pattern's size: 2 makes planks, tiles and bricks twice as big

  void SetColor(Color value) { color = value; }
};

}  // namespace tiptoe
