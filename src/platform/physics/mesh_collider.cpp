/*
 * Registers MeshCollider as a component type; its behaviour is inline in the class.
 */
#include "platform/physics/mesh_collider.h"

namespace tiptoe {

TIPTOE_REGISTER_COMPONENT(MeshCollider);

}  // namespace tiptoe
