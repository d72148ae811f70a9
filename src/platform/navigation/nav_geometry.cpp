/*
 * Turns the scene's enabled NavMeshStatic markers into world-space triangles and solid boxes, and
 * hashes them with the bake settings into one key. A gatherer passes each marker to
 * NavGeometry::Add, which captures the transform as a Placement and emits quads through AddQuad.
 * The arrays grow in step: a quad adds four vertices, six indices and two walkable flags.
 * Gathering order matters, because NavMeshKey hashes the arrays as they lie, so the same objects
 * visited in another order give another key.
 */
#include "platform/navigation/nav_geometry.h"

#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/objects/scene.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Bumped whenever the baked data or the way it is derived changes, so old caches stop matching.
constexpr std::uint32_t kKeyFormat = 1;

struct Placement {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  Vector3 operator()(const Vector3& local) const { return position + rotation * (scale * local); }
};

// Appends the quad a-b-c-d (a loop) as two triangles whose normal, as the baker computes it
// (cross(b - a, c - a)), points along `outward`.
void AddQuad(NavGeometry& g, const std::array<Vector3, 4>& quad, const Vector3& outward, bool walkable) {
  // Three floats make a vertex, so this is the index the quad's first corner is about to get.
  const int base = static_cast<int>(g.vertices.size() / 3);
  for (const Vector3& v : quad) g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
  // Decided from the placed corners rather than the local ones, because a negative scale mirrors
  // the shape and reverses its winding. An unscaled plane's loop runs x then z, whose cross
  // product points down, so it is flipped to face up.
  const bool flip = glm::dot(glm::cross(quad[1] - quad[0], quad[2] - quad[0]), outward) < 0;
  const std::array<int, 6> order = flip ? std::array<int, 6>{0, 2, 1, 0, 3, 2} : std::array<int, 6>{0, 1, 2, 0, 2, 3};
  for (int i : order) g.triangles.push_back(base + i);
  g.walkable.insert(g.walkable.end(), 2, walkable ? 1 : 0);
}

// Records the box's volume next to its faces. A zero scale on one axis must stop here: the matrix
// below would have no inverse.
void AddSolid(NavGeometry& g, const Placement& place) {
  if (place.scale.x == 0 || place.scale.y == 0 || place.scale.z == 0) return;  // flat: nothing inside
  SolidBox box;
  box.centre = place(Vector3(0));
  // Undoes rotation and scale together. With no rotation and an x scale of 4, an offset of 2 from
  // the centre maps to 0.5, the cube's face.
  box.toUnitCube = glm::inverse(glm::mat3_cast(place.rotation) * glm::mat3(glm::scale(glm::mat4(1), place.scale)));
  box.extentMin = box.extentMax = box.centre;
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
    const Vector3 p = place({corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
    box.extentMin = glm::min(box.extentMin, p);
    box.extentMax = glm::max(box.extentMax, p);
  }
  g.solids.push_back(box);
}

void AddBox(NavGeometry& g, const Placement& place, bool walkable) {
  AddSolid(g, place);
  const Vector3 centre = place(Vector3(0));
  for (int axis = 0; axis < 3; ++axis) {
    // The two axes that span the face, taken cyclically: for axis 1 (y) they are z and x.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-0.5f, 0.5f}) {
      std::array<Vector3, 4> quad;
      const float loop[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
      for (std::size_t k = 0; k < 4; ++k) {
        Vector3 local(0);
        local[axis] = side;
        local[u] = loop[k][0];
        local[v] = loop[k][1];
        quad[k] = place(local);
      }
      Vector3 faceCentre(0);
      faceCentre[axis] = side;
      // The direction comes from placed points, so it still leads out of the box when a scale is
      // negative.
      AddQuad(g, quad, place(faceCentre) - centre, walkable);
    }
  }
}

// Adds a single quad and no solid, as a plane has no inside to fill.
void AddPlane(NavGeometry& g, const Placement& place, bool walkable) {
  const float h = NavMeshStatic::kPlaneSize / 2;
  const std::array<Vector3, 4> quad{place({-h, 0, -h}), place({h, 0, -h}), place({h, 0, h}), place({-h, 0, h})};
  AddQuad(g, quad, place(kUp) - place(Vector3(0)), walkable);
}

struct Fnv1a {
  // Hashing zero bytes returns the default seed, so the starting value is defined in one place.
  std::uint64_t value = Fnv1a64(nullptr, 0);
  void Bytes(const void* data, std::size_t size) { value = Fnv1a64(data, size, value); }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

std::uint64_t Fnv1a64(const void* data, std::size_t size, std::uint64_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    seed ^= bytes[i];
    seed *= 1099511628211ull;
  }
  return seed;
}

void NavGeometry::Add(NavMeshShape shape, const Transform& transform, bool isWalkable) {
  const Placement place{transform.position(), transform.rotation(), transform.lossyScale()};
  if (shape == NavMeshShape::Plane) AddPlane(*this, place, isWalkable);
  else AddBox(*this, place, isWalkable);
}

NavGeometry GatherNavGeometry() {
  NavGeometry geometry;
  for (NavMeshStatic* marker : Object::FindObjectsOfType<NavMeshStatic>()) {
    if (marker->enabled()) geometry.Add(marker->shape, marker->transform(), marker->walkable);
  }
  return geometry;
}

NavGeometry GatherNavGeometry(const Scene& scene) {
  NavGeometry geometry;
  for (GameObject* object : scene.AllObjects()) {
    // An object switched off through a parent is skipped too, with all its markers.
    if (!object->activeInHierarchy()) continue;
    for (NavMeshStatic* marker : object->GetComponents<NavMeshStatic>())
      if (marker->enabled()) geometry.Add(marker->shape, marker->transform(), marker->walkable);
  }
  return geometry;
}

std::uint64_t NavMeshKey(const NavGeometry& geometry, const NavigationSettings& settings) {
  Fnv1a hash;
  hash.Value(kKeyFormat);
  for (float f : {settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.agentMaxSlope,
                  settings.cellSize, settings.cellHeight})
    hash.Value(f);
  // The count separates the variable-length data from what follows. It also fixes the lengths of
  // the next two arrays, since each quad adds 12 floats, 6 indices and 2 flags.
  hash.Value(geometry.vertices.size());
  hash.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
  hash.Bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  hash.Bytes(geometry.walkable.data(), geometry.walkable.size());
  // Hashed as raw memory, so SolidBox must stay free of padding and pointers, or equal boxes could
  // give different keys.
  for (const SolidBox& box : geometry.solids) hash.Value(box);
  return hash.value;
}

}  // namespace tiptoe
