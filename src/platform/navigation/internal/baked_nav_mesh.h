#pragma once
// A loaded navigation mesh and the queries the module runs on it: nearest points, paths, straight
// corners. Failures come back as empty results. Used inside the navigation module only; the
// library's own types stay behind forward declarations.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/log/result.h"
#include "platform/math/types.h"
#include "platform/navigation/nav_mesh_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace tiptoe {

// The library's polygon id (32 bits in the build we link; checked where it is used).
using NavPolyRef = std::uint32_t;

// A point on the mesh and the polygon it lies in.
struct NavPoint {
  NavPolyRef polygon = 0;
  Vector3 position{0};
};

// A polygon corridor from one point to another: the search result agents steer along.
struct NavCorridorPlan {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<NavPolyRef> polygons;
  Vector3 end{0};  // the requested end, or the closest reachable point to it when Partial
};

class BakedNavMesh {
 public:
  // Loads tile data made by BuildNavMeshTile (copied; the span can go). Refused, with the reason,
  // when the data is not a mesh this build can load.
  static Result<std::unique_ptr<BakedNavMesh>> Create(std::span<const unsigned char> tile);
  ~BakedNavMesh();
  BakedNavMesh(const BakedNavMesh&) = delete;
  BakedNavMesh& operator=(const BakedNavMesh&) = delete;

  // The mesh point nearest to `point` within the box of those half extents (metres), if any.
  std::optional<NavPoint> Nearest(const Vector3& point, const Vector3& halfExtents) const;
  // The polygons from `from` to `to`, or to the closest reachable point when `to` cannot be reached
  // (on another island of the mesh, or beyond what one search covers).
  NavCorridorPlan PlanCorridor(const NavPoint& from, const NavPoint& to) const;
  // Corridor and corners together, for one-off questions.
  NavMeshPath FindPath(const NavPoint& from, const NavPoint& to) const;
  int PolygonCount() const;

  // For the agents' corridors, which drive the library directly.
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

  // The longest corridor, in polygons, that searches return.
  static constexpr int kMaxPathPolygons = 512;

 private:
  BakedNavMesh();
  // Numbers the connected pieces of the mesh, so that unreachable ends are known without a search.
  void FindIslands();
  int IslandOf(NavPolyRef polygon) const;
  // The point nearest `point` on the polygons of that island.
  std::optional<NavPoint> NearestOnIsland(const Vector3& point, int island) const;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<int> islands_;  // by polygon index within the tile
};

}  // namespace tiptoe
