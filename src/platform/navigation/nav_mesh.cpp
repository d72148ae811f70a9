/*
 * Forwards each question to the current engine's NavigationSystem, but only after checking that an
 * engine exists, so a call without one gets nullopt, a default Invalid path or false.
 */
#include "platform/navigation/nav_mesh.h"

#include "platform/frame/engine.h"
#include "platform/navigation/navigation_system.h"

namespace tiptoe {

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) {
  if (!Engine::Exists()) return std::nullopt;
  return Engine::Current().System<NavigationSystem>().SamplePosition(point, maxDistance);
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) {
  if (!Engine::Exists()) return {};
  return Engine::Current().System<NavigationSystem>().CalculatePath(from, to);
}

bool NavMesh::IsBaked() { return Engine::Exists() && Engine::Current().System<NavigationSystem>().HasMesh(); }

}  // namespace tiptoe
