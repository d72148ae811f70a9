#include "desktop/render/frame_renderer.h"

namespace tiptoe {

Status FrameRenderer::Init(GlslDialect dialect) {
  if (Status meshes = meshes_.Init(dialect); !meshes) return meshes;
  if (Status sky = sky_.Init(dialect); !sky) return sky;
  if (Status particles = particles_.Init(dialect); !particles) return particles;
  return ui_.Init(dialect);
}

FrameStats FrameRenderer::Draw(const RenderSnapshot& scene, FontCache& fonts, std::span<const UiElement> overlay,
                               const std::optional<CaretRequest>& caret, int width, int height) {
  FrameStats stats;
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Meshes wind anticlockwise about their outward normals in numbers, which a left-handed
  // camera shows clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const bool drawSky = scene.camera && IsSkyMaterial(scene.environment.skybox);
  const Color clear = scene.camera && !drawSky ? scene.camera->backgroundColor : Color{0, 0, 0, 1};
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (scene.camera) {
    const glm::mat4 viewProjection = scene.camera->projection * scene.camera->view;
    const SelectedLights lights = SelectLights(scene.lights, scene.camera->position);
    meshes_.Prepare(scene, viewProjection, lights);
    stats.drawCalls += meshes_.DrawOpaque();
    // The sky goes behind everything at the far plane, so it shades only the pixels that the
    // walls left uncovered (through windows and outdoors), not the whole screen.
    if (drawSky) {
      sky_.Draw(scene.environment.skybox, scene.camera->view, scene.camera->projection, lights);
      ++stats.drawCalls;
    }
    stats.drawCalls += meshes_.DrawSeeThrough();
    stats.drawCalls += particles_.Draw(scene.particles, scene.camera->view, viewProjection);
    stats.meshes = meshes_.drawnMeshes();
    stats.culled = meshes_.culledMeshes();
    stats.particles = static_cast<int>(scene.particles.size());
  }

  uiQuads_.clear();
  AppendUiElements(fonts, scene.ui, uiQuads_);
  if (caret) AppendCaret(fonts, *caret, uiQuads_);
  AppendUiElements(fonts, overlay, uiQuads_);
  stats.uiQuads = static_cast<int>(uiQuads_.size());
  stats.uiDrawCalls = ui_.Draw(fonts, uiQuads_, width, height);
  stats.drawCalls += stats.uiDrawCalls;
  return stats;
}

}  // namespace tiptoe
