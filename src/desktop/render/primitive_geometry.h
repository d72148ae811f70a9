#pragma once
// The triangles of the built-in meshes for drawing, sized as mesh_renderer.h says: a 1×1×1 box,
// a sphere of diameter 1, a cylinder of diameter 1 and height 1, a capsule of diameter 1 and
// height 2, a 10×10 plane facing up, a 1×1 quad facing -z; all centred on the origin.
// Every triangle winds counter-clockwise about its outward normal in a right-handed reading of
// the numbers; seen through the game's left-handed camera that is clockwise on screen, so the
// renderer culls with clockwise front faces.

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/mesh_renderer.h"

namespace tiptoe {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;  // unit length, outward
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

}  // namespace tiptoe
