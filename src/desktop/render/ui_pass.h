#pragma once
// Draws a UI quad list (ui_batch.h) over the frame in one instanced call, alpha-blended, with
// the glyph atlas bound; uploads the atlas rows that changed since the last frame first.

#include <string>
#include <vector>

#include "desktop/render/font_cache.h"
#include "desktop/render/gl_program.h"
#include "desktop/render/ui_batch.h"

namespace tiptoe {

class UiPass {
 public:
  bool Init(GlslDialect dialect, std::string* error);
  // Returns the draw calls made (0 or 1).
  int Draw(FontCache& fonts, const std::vector<UiQuad>& quads, int width, int height);

 private:
  void UploadAtlas(FontCache& fonts);
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer instances_;
  GlTexture atlas_;
};

}  // namespace tiptoe
