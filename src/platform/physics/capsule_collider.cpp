/*
 * Static initialisation here registers CapsuleCollider with its radius, height and direction
 * fields.
 */
#include "platform/physics/capsule_collider.h"

namespace tiptoe {

TIPTOE_REGISTER_COMPONENT(CapsuleCollider);

}  // namespace tiptoe
