/*
 * Passes NavMeshStatic to the component registration macro; the header describes its fields.
 */
#include "platform/navigation/nav_mesh_static.h"

namespace tiptoe {

TIPTOE_REGISTER_COMPONENT(NavMeshStatic);

}  // namespace tiptoe
