/*
 * Registers SphereCollider as a component; its behaviour is defined inline in the header.
 */
#include "platform/physics/sphere_collider.h"

namespace tiptoe {

TIPTOE_REGISTER_COMPONENT(SphereCollider);

}  // namespace tiptoe
