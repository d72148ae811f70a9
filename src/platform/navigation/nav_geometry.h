#pragma once
// The triangles a navigation mesh is baked from, gathered from the scene's NavMeshStatic objects,
// and the key that names a bake of them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/math/types.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/navigation/navigation_settings.h"

namespace tiptoe {

class Scene;

class Transform;

// A box as a solid: the baker fills its inside, where triangles alone would leave a hollow shell
// whose inner floor could pass for a closed-off room.
struct SolidBox {
  Vector3 centre{0};
  glm::mat3 toUnitCube{1};  // world offsets from the centre to the cube's -0.5…0.5 space
  Vector3 extentMin{0}, extentMax{0};  // its world bounds
};

struct NavGeometry {
  std::vector<float> vertices;          // x, y, z per vertex, world space
  std::vector<int> triangles;           // three vertex indices each, wound to face outward
  std::vector<unsigned char> walkable;  // per triangle: 1 when it may become floor
  std::vector<SolidBox> solids;

  int TriangleCount() const { return static_cast<int>(walkable.size()); }
  bool empty() const { return walkable.empty(); }
  // Adds the shape as the transform places it in the world.
  void Add(NavMeshShape shape, const Transform& transform, bool isWalkable);
};

// Every active (in the hierarchy) and enabled NavMeshStatic object of the loaded scenes, in
// creation order, so the same scene always gives the same triangles.
NavGeometry GatherNavGeometry();
// The same from one scene's objects, also while that scene is still being built.
NavGeometry GatherNavGeometry(const Scene& scene);

// 64-bit FNV-1a of the bytes, continuing from `seed` (a previous result) when given.
std::uint64_t Fnv1a64(const void* data, std::size_t size, std::uint64_t seed = 14695981039346656037ull);

// A 64-bit FNV-1a hash of the data format, the settings and every triangle: equal keys mean the
// same bake.
std::uint64_t NavMeshKey(const NavGeometry& geometry, const NavigationSettings& settings);

}  // namespace tiptoe
