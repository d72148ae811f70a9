/*
 * Makes the render components known by name; a new one must join this list before scene files can
 * use it.
 */
#include "platform/platform_types.h"

#include "platform/objects/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace tiptoe {

void RegisterRenderTypes() {
  RegisterTypes<Camera, Light, MeshRenderer, ParticleSystem>();
}

}  // namespace tiptoe
