/*
 * Checks the built-in meshes by their numbers, without drawing them. One parameterised test holds
 * each listed mesh to its bounding box, its centring and the agreement of triangle winding with
 * vertex normals. A separate test pins which way the two flat meshes face, since a sheet with both
 * its normals and its winding reversed would still pass the first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "desktop/render/primitive_geometry.h"
#include "platform/render/mesh_renderer.h"

namespace tiptoe {
namespace {

struct PrimitiveCase {
  PrimitiveMesh mesh;
  Vector3 size;  // of the bounding box
};
// Indexes the name table by the enumerator's value, so the values must run from 0 in the table's
// order.
std::string_view MeshName(PrimitiveMesh mesh) { return EnumNames<PrimitiveMesh>::values[static_cast<int>(mesh)].name; }
// gtest shows each case by its mesh rather than its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << MeshName(c.mesh); }

class PrimitiveGeometry : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveGeometry, HasTheDocumentedSizeAndWindsEveryTriangleOutward) {
  const MeshGeometry g = BuildPrimitive(GetParam().mesh);
  ASSERT_FALSE(g.indices.empty());
  ASSERT_EQ(g.indices.size() % 3, 0u);
  Vector3 lo{1e9f}, hi{-1e9f};
  for (const MeshVertex& v : g.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  }
  const Vector3 size = hi - lo;
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
  // Opposite corners cancel only in a centred box: the capsule's (-0.5, -1, -0.5) and (0.5, 1,
  // 0.5) add up to zero.
  EXPECT_NEAR(glm::length(lo + hi), 0, 1e-4f) << "centred on the origin";
  for (std::size_t i = 0; i < g.indices.size(); i += 3) {
    const MeshVertex& a = g.vertices[g.indices[i]];
    const MeshVertex& b = g.vertices[g.indices[i + 1]];
    const MeshVertex& c = g.vertices[g.indices[i + 2]];
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product points to the side from which a, b, c run counter-clockwise, and the
    // summed vertex normals give the outward side even on curved meshes. A triangle without area
    // yields 0 and fails too.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3 << " winds inward";
  }
}

INSTANTIATE_TEST_SUITE_P(EachMesh, PrimitiveGeometry,
                         ::testing::Values(PrimitiveCase{PrimitiveMesh::Box, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveMesh::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveMesh::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveMesh::Cylinder, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveMesh::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveMesh::Quad, {1, 1, 0}}),
                         [](const auto& instance) { return std::string(MeshName(instance.param.mesh)); });

TEST(PrimitiveGeometryFacing, ThePlaneFacesUpAndTheQuadFacesTheCameraBehindIt) {
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Plane).vertices[0].normal, Vector3(0, 1, 0));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Quad).vertices[0].normal, Vector3(0, 0, -1));
}

}  // namespace
}  // namespace tiptoe
