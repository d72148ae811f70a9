#pragma once
// Turns triangles into navigation mesh data: voxelises the geometry, keeps the places an agent
// of the settings' size can stand, and traces them into convex polygons (one tile for the whole
// level, which suits a house-sized scene).

#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_settings.h"

namespace tiptoe {

using BakeProgress = std::function<void(float fraction)>;

struct NavMeshBuild {
  std::vector<unsigned char> tile;  // the mesh data, ready for BakedNavMesh::Create; empty on failure
  std::string error;                // why it failed, for a log line
};

// Reports progress from 0 to 1 through `progress` (may be empty) as the stages complete.
NavMeshBuild BuildNavMeshTile(const NavGeometry& geometry, const NavigationSettings& settings,
                              const BakeProgress& progress);

}  // namespace tiptoe
