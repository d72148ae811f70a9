#pragma once
// Questions about the running game's navigation mesh, for game code that needs a point or a path
// without an agent (where to search, whether the player can be reached). Every answer is a value:
// with no mesh baked, or no engine running, points are empty and paths Invalid.

#include <optional>

#include "platform/math/types.h"
#include "platform/navigation/nav_mesh_path.h"

namespace tiptoe {

class NavMesh {
 public:
  // The mesh point nearest `point`, if one lies within maxDistance metres.
  static std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance);
  // The corners from the mesh point nearest `from` to the one nearest `to` (each within 2 m);
  // Partial, ending at the closest reachable point, when `to` cannot be reached.
  static NavMeshPath CalculatePath(const Vector3& from, const Vector3& to);
  static bool IsBaked();
};

}  // namespace tiptoe
