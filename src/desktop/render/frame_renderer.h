#pragma once
// Draws one frame of the snapshot into the current framebuffer: the opaque meshes front to back,
// the sky behind them (or the camera's background colour), the see-through meshes, the particles,
// then the UI with the caret and any front-end overlay on top. Needs a current GL 3.3 core (or ES 3.0) context for its whole life.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/render/font_cache.h"
#include "desktop/render/mesh_pass.h"
#include "desktop/render/particle_pass.h"
#include "desktop/render/sky_pass.h"
#include "desktop/render/ui_batch.h"
#include "desktop/render/ui_pass.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

struct FrameStats {
  int drawCalls = 0;
  int meshes = 0;  // drawn: those in view
  int culled = 0;  // left out: wholly outside the view
  int particles = 0;
  int uiQuads = 0;
  int uiDrawCalls = 0;  // of drawCalls: one per run of quads of one shape kind
};

class FrameRenderer {
 public:
  Status Init(GlslDialect dialect);
  // `overlay` draws over the game's UI (help, notices); `caret` marks a focused input field.
  FrameStats Draw(const RenderSnapshot& scene, FontCache& fonts, std::span<const UiElement> overlay,
                  const std::optional<CaretRequest>& caret, int width, int height);

 private:
  MeshPass meshes_;
  SkyPass sky_;
  ParticlePass particles_;
  UiPass ui_;
  std::vector<UiQuad> uiQuads_;
};

}  // namespace tiptoe
