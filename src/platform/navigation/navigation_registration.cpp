/*
 * Enters the navigation module's component types in the type registry with a single call.
 */
#include "platform/platform_types.h"

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterNavigationTypes() {
  RegisterTypes<NavMeshAgent, NavMeshStatic>();
}

}  // namespace tiptoe
