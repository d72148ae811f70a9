#pragma once
// A path over the navigation mesh, as corner points from start to end.

#include <vector>

#include "platform/math/types.h"

namespace tiptoe {

enum class NavMeshPathStatus {
  Complete,  // reaches the requested end (moved onto the mesh)
  Partial,   // the end cannot be reached: the path leads to the closest reachable point
  Invalid,   // no path: no mesh, or a point too far from it
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  // The start, every turn, then the end; on the mesh surface. Empty when Invalid.
  std::vector<Vector3> corners;

  // Metres along the corners; 0 when Invalid.
  float Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }
};

}  // namespace tiptoe
