/*
 * Registers BoxCollider during static initialisation, after its Collider base is registered.
 */
#include "platform/physics/box_collider.h"

namespace tiptoe {

TIPTOE_REGISTER_COMPONENT(BoxCollider);

}  // namespace tiptoe
