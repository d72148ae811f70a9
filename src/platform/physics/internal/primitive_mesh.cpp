/*
 * Turns a primitive mesh kind into a flat list of triangle corners, laid out quad by quad; a value
 * outside the switch gives an empty list.
 */
#include "platform/physics/internal/primitive_mesh.h"

#include <array>

namespace tiptoe {
namespace {

// Splits the quad along a-c. Both triangles keep the corners' order, which sets the side they
// face: the direction of (b - a) × (c - a).
void AddQuad(std::vector<Vector3>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

std::vector<Vector3> BoxTriangles() {
  constexpr float h = 0.5f;
  // Corners by bits: x (1), y (2), z (4).
  std::array<Vector3, 8> k;
  // For example, i = 5 (binary 101) gives (h, -h, h).
  for (std::size_t i = 0; i < 8; ++i) k[i] = {(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h};
  std::vector<Vector3> out;
  out.reserve(36);
  AddQuad(out, k[0], k[2], k[3], k[1]);  // -z
  AddQuad(out, k[4], k[5], k[7], k[6]);  // +z
  AddQuad(out, k[0], k[4], k[6], k[2]);  // -x
  AddQuad(out, k[1], k[3], k[7], k[5]);  // +x
  AddQuad(out, k[0], k[1], k[5], k[4]);  // -y
  AddQuad(out, k[2], k[6], k[7], k[3]);  // +y
  return out;
}

}  // namespace

std::vector<Vector3> PrimitiveTriangles(MeshColliderShape mesh) {
  std::vector<Vector3> out;
  switch (mesh) {
    case MeshColliderShape::Box: return BoxTriangles();
    case MeshColliderShape::Plane:
      // This order makes the plane face +y.
      AddQuad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
      return out;
    case MeshColliderShape::Quad:
      AddQuad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
      return out;
  }
  return out;
}

}  // namespace tiptoe
