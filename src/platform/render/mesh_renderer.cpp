/*
 * Exposes the shape, its colours and its pattern settings by name, so that scene files can set
 * them.
 */
#include "platform/render/mesh_renderer.h"

namespace tiptoe {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color).Field("emissive", &MeshRenderer::emissive);
  type.Field("pattern", &MeshRenderer::pattern).Field("patternScale", &MeshRenderer::patternScale);
}

}  // namespace tiptoe
