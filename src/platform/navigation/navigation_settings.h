#pragma once
// What the navigation mesh is baked for: the size and abilities of the walking agents, and the
// voxel size the geometry is sampled at. Every field takes part in the cache key, so changing one
// re-bakes the mesh on the next load.

namespace tiptoe {

struct NavigationSettings {
  float agentRadius = 0.3f;     // metres; the mesh keeps this far from walls and obstacles
  float agentHeight = 1.8f;     // metres of headroom a walkable place needs
  float agentClimb = 0.4f;      // metres: the highest step (up or down) agents take
  float agentMaxSlope = 45.0f;  // degrees from level that still count as floor (0…89)
  // Voxel size in metres: finer follows the geometry more closely and bakes slower. Distances
  // above are rounded to whole voxels (radius up, height up, climb down).
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
};

}  // namespace tiptoe
