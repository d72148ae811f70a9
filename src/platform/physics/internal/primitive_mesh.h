#pragma once
// The triangles of the primitive meshes, for mesh colliders: three corners per triangle, in the
// mesh's local space before scaling.

#include <vector>

#include "platform/math/types.h"
#include "platform/physics/collider.h"

namespace tiptoe {

std::vector<Vector3> PrimitiveTriangles(MeshColliderShape mesh);

}  // namespace tiptoe
