/*
 * Enters the collider, character controller and rigid body component types into the type registry
 * in one call, so that they all become known to it together.
 */
#include "platform/platform_types.h"

#include "platform/objects/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tiptoe {

void RegisterPhysicsTypes() {
  RegisterTypes<BoxCollider, CapsuleCollider, CharacterController, Collider, MeshCollider,
                Rigidbody, SphereCollider>();
}

}  // namespace tiptoe
